#include "app/exe_files.h"
#include "app/file_commands.h"
#include "app/garagiona_app.h"
#include "app/notify_command.h"
#include "app/program_arguments.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The usage names the folder of this run's files, which needs the program's
// own folder: a QCoreApplication, which needs no display.
std::string FolderOfThisRun(int& argc, char** argv) {
    const QCoreApplication app(argc, argv);
    return UserFilesFolder().toStdString();
}

} // namespace

int main(int argc, char** argv) {
    const ProgramCommand command = ReadProgramArguments(argc, argv);
    switch (command.kind) {
    case ProgramCommand::Kind::Help:
        std::fputs(ProgramUsage(FolderOfThisRun(argc, argv)).c_str(), stdout);
        return 0;
    case ProgramCommand::Kind::Version:
        std::fputs(ProgramVersionLine().c_str(), stdout);
        return 0;
    case ProgramCommand::Kind::Refused:
        std::fputs(RefusalText(command.refusal, FolderOfThisRun(argc, argv)).c_str(), stderr);
        return 2;
    case ProgramCommand::Kind::Notify:
        // The reminder at login needs no window, and no display.
        return RunNotifyCommand(argc, argv);
    case ProgramCommand::Kind::File:
        // The charts and the summary written to a file, without a window.
        return RunFileCommand(argc, argv);
    case ProgramCommand::Kind::Window:
        break;
    }
    CGARAGIONAApp app(argc, argv);
    return app.InitInstance();
}
