#pragma once

#include "platform/user_prompts.h"

#include <QString>

#include <functional>

class QWidget;

// Runs an event handler; an error leaving it is shown in a message box owned
// by `owner` (GaragionaError with its own text and icon, out-of-memory as
// "Memoria insufficiente." with the exclamation sign, anything else with its
// text and a stop sign) and the program goes on. Returns false when the
// handler ended with an error. Nothing ever crosses Qt's event loop as an exception.
bool RunGuarded(QWidget* owner, UserPrompts& prompts, const std::function<void()>& handler);

// What the user reads about an error: its text and the sign beside it.
struct ErrorReport {
    QString text;
    UserPrompts::Icon icon = UserPrompts::Icon::Stop;
};

// Describes the exception being handled. Call only inside a catch block.
ErrorReport DescribeCurrentException();

// Shows the exception being handled in a message box captioned "GARAGIONA".
// Call only inside a catch block; never throws.
void ReportCurrentException(QWidget* owner, UserPrompts& prompts);
