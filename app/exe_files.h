#pragma once

#include "platform/user_prompts.h"

#include <QString>

#include <filesystem>
#include <string>

class QWidget;

// The data, exchange and settings files live in the executable's folder.
QString InExeFolder(const QString& folder, const QString& name);

// The folder of the user's files for this run: the register, the settings,
// the exchange file and the lock. DataFolder (settings/data_folder.h) decides
// it from the executable's folder, $XDG_DATA_HOME and the home folder:
// everything that names one of those files starts from here.
QString UserFilesFolder();

// Makes the folder of the user's files when it is missing (mode 0700) and has
// every file the program makes from now on readable by the user alone
// (umask 077): the register says who owns which vehicle. Returns an empty
// text, or the message for the user when the folder cannot be made.
QString PrepareUserFilesFolder(const QString& folder);

// A window path as the file functions of the core take it.
std::filesystem::path ToFsPath(const QString& path);

// The message shown when the settings file cannot be read or written:
// which of the two, then `failure` (the file's full path and the reason).
enum class SettingsStep { Read, Write };
void ReportSettingsFileError(UserPrompts& prompts, QWidget* owner, SettingsStep step,
                             const std::string& failure);
