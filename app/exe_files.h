#pragma once

#include <QString>

#include <filesystem>

// The data, exchange and settings files live in the executable's folder.
QString InExeFolder(const QString& folder, const QString& name);

// The folder of the user's files for this run: the register, the settings,
// the exchange file and the lock. DataFolder (settings/data_folder.h) decides
// it from the executable's folder, $XDG_DATA_HOME and the home folder:
// everything that names one of those files starts from here.
QString UserFilesFolder();

// Makes the folder of the user's files when it is missing (mode 0700).
// Returns an empty text, or the message for the user when the folder cannot
// be made.
QString PrepareUserFilesFolder(const QString& folder);

// The mode of every file the program makes in the folder of the user's files
// (the register, its exchange file and backups, the settings and the lock),
// whatever the umask: the register says who owns which vehicle. Files the
// user asks for elsewhere (a printed PDF, a chart, the autostart entry)
// follow the user's umask as any other program's do.
inline constexpr std::filesystem::perms kUserFileMode =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// A window path as the file functions of the core take it.
std::filesystem::path ToFsPath(const QString& path);
