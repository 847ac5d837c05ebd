#pragma once

#include "platform/user_prompts.h"

#include <string>

class QWidget;

// The message shown when the settings file cannot be read or written:
// which of the two, then `failure` (the file's full path and the reason).
enum class SettingsStep { Read, Write };
void ReportSettingsFileError(UserPrompts& prompts, QWidget* owner, SettingsStep step,
                             const std::string& failure);
