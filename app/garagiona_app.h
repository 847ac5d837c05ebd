#pragma once

#include "platform/guarded_application.h"

// The application object: sets up Qt for the program and runs the main
// window modally; the program ends when the window closes.
class CGARAGIONAApp {
public:
    CGARAGIONAApp(int& argc, char** argv);

    // Runs the main window; the window's result is not used. Returns the
    // program's exit status.
    int InitInstance();

private:
    GuardedApplication m_app;
};
