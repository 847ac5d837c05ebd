#pragma once

#include "platform/user_prompts.h"

#include <QApplication>

#include <memory>

// The application object of the window program. An exception that escapes an
// event handler (one not run inside RunGuarded) stops at notify() and is shown
// in a message box like the handler guard shows it; the event loop goes on.
// Errors raised while that box is open (by events it lets through, such as
// repaints that fail again) are not shown in boxes of their own.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    ~GuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The prompts that show the errors; the real message boxes by default.
    void SetPrompts(std::unique_ptr<UserPrompts> prompts);

private:
    std::unique_ptr<UserPrompts> m_prompts;
    bool m_reporting = false; // a message box is open for an earlier error
};
