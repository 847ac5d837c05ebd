#include "app/garagiona_app.h"

int main(int argc, char** argv) {
    CGARAGIONAApp app(argc, argv);
    return app.InitInstance();
}
