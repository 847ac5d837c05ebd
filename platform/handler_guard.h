#pragma once

#include "platform/user_prompts.h"

#include <functional>

class QWidget;

// Runs an event handler; an error leaving it is shown in a message box owned
// by `owner` (GaragionaError with its own text and icon, out-of-memory as
// "Memoria insufficiente." with the exclamation sign, anything else with its
// text and a stop sign) and the program goes on. Returns false when the
// handler ended with an error. Nothing ever crosses Qt's event loop as an exception.
bool RunGuarded(QWidget* owner, UserPrompts& prompts, const std::function<void()>& handler);
