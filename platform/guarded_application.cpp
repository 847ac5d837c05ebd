/*
 * Passes events on to QApplication and reports an exception that escapes a handler through the
 * prompts it holds, so that the event loop goes on.
 */
#include "platform/guarded_application.h"

#include "platform/handler_guard.h"

#include <utility>

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_prompts(std::make_unique<UserPrompts>()) {}

GuardedApplication::~GuardedApplication() = default;

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Events may pass through here again during a report; a further exception is then dropped,
        // so that reports do not pile up.
        if (!m_reporting) {
            m_reporting = true;
            ReportCurrentException(activeWindow(), *m_prompts);
            m_reporting = false;
        }
        return false;
    }
}

void GuardedApplication::SetPrompts(std::unique_ptr<UserPrompts> prompts) {
    // A null pointer is ignored, because notify uses m_prompts without checking it.
    if (prompts)
        m_prompts = std::move(prompts);
}
