/*
 * Turns whatever a handler throws into a message box and a false result. The exception is never
 * passed as an argument: RunGuarded calls ReportCurrentException from inside its catch block, and
 * DescribeCurrentException rethrows the same exception to sort it by type.
 */
#include "platform/handler_guard.h"

#include "records/garagiona_error.h"

#include <exception>
#include <new>

namespace {

UserPrompts::Icon ToPromptIcon(ErrorIcon icon) {
    switch (icon) {
    case ErrorIcon::Exclamation:
        return UserPrompts::Icon::Exclamation;
    case ErrorIcon::Information:
        return UserPrompts::Icon::Information;
    case ErrorIcon::Stop:
        break;
    }
    // Stop gets here through its break, and so would a value outside the enumeration.
    return UserPrompts::Icon::Stop;
}

} // namespace

bool RunGuarded(QWidget* owner, UserPrompts& prompts, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        ReportCurrentException(owner, prompts);
        return false;
    }
}

ErrorReport DescribeCurrentException() {
    try {
        // With no exception being handled, this rethrow would end the program through
        // std::terminate.
        throw;
    } catch (const GaragionaError& error) {
        return {QString::fromUtf8(error.what()), ToPromptIcon(error.Icon())};
    } catch (const std::bad_alloc&) {
        // Must stand before std::exception, the base of std::bad_alloc, which would otherwise take
        // it.
        return {QStringLiteral("Memoria insufficiente."), UserPrompts::Icon::Exclamation};
    } catch (const std::exception& error) {
        return {QString::fromUtf8(error.what()), UserPrompts::Icon::Stop};
    } catch (...) {
        return {QStringLiteral("Errore imprevisto."), UserPrompts::Icon::Stop};
    }
}

void ReportCurrentException(QWidget* owner, UserPrompts& prompts) {
    try {
        const ErrorReport report = DescribeCurrentException();
        prompts.ShowMessage(owner, report.text, QStringLiteral("GARAGIONA"), report.icon);
    } catch (...) {
        // Showing the message failed too (out of memory, most likely); there
        // is nothing left to tell the user with, and the program goes on.
    }
}
