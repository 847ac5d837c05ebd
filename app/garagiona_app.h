#pragma once

#include "app/register_start.h"
#include "platform/font_config_preload.h"
#include "platform/guarded_application.h"
#include "reports/deadline_text_ahead.h"

// The application object: sets up Qt for the program and runs the main
// window modally; the program ends when the window closes.
class CGARAGIONAApp {
public:
    CGARAGIONAApp(int& argc, char** argv);

    // Runs the main window; the window's result is not used. Returns the
    // program's exit status.
    int InitInstance();

private:
    // Made before the application object, so that the font configuration is
    // read while the toolkit starts.
    FontConfigPreload m_fontConfig;
    // The start-up deadline text, made by the register's first read as soon
    // as it ends; made before that read, which may start with RegisterStart.
    DeadlineTextAhead m_deadlineText;
    // Made before the application object too: the register's lock and read.
    RegisterStart m_registerStart;
    GuardedApplication m_app;
};
