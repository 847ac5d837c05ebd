#include "app/file_commands.h"
#include "app/garagiona_app.h"
#include "app/notify_command.h"

int main(int argc, char** argv) {
    // The reminder at login needs no window, and no display.
    if (IsNotifyCommand(argc, argv)) {
        return RunNotifyCommand(argc, argv);
    }
    // The charts and the summary written to a file, without a window.
    if (IsFileCommand(argc, argv)) {
        return RunFileCommand(argc, argv);
    }
    CGARAGIONAApp app(argc, argv);
    return app.InitInstance();
}
