#pragma once

#include "platform/user_prompts.h"

#include <QString>

#include <filesystem>
#include <string>

class QWidget;

// The data, exchange and settings files live in the executable's folder.
QString InExeFolder(const QString& folder, const QString& name);

// A window path as the file functions of the core take it.
std::filesystem::path ToFsPath(const QString& path);

// The message shown when the settings file cannot be read or written:
// which of the two, then `failure` (the file's full path and the reason).
enum class SettingsStep { Read, Write };
void ReportSettingsFileError(UserPrompts& prompts, QWidget* owner, SettingsStep step,
                             const std::string& failure);
