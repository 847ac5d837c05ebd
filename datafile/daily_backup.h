#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// The daily backups of the data file: "backup/<name>-YYYY-MM-DD<ext>" in the
// folder of the data file (backup/Garagiona-2024-06-15.txt), one for each day
// on which the register was saved, holding the file as it was before that
// day's first save.

inline constexpr int kKeptBackups = 30;

// The backup of `dataFile` for the local date of `now`.
std::filesystem::path DailyBackupPath(const std::filesystem::path& dataFile, std::time_t now);

// Called before each save of the data file. When the file is there and the
// backup of the day is not, copies the file into it (written atomically, with
// the data file's read and write bits, never over a file put there meanwhile),
// then removes the oldest backups beyond
// the kKeptBackups most recent. Only backups dated today or earlier (by the
// local date of `now`) are counted or removed: one dated later is left alone,
// and so is every file ListDailyBackups does not list. The day's own, the
// latest of those counted, is never removed. Returns whether a backup was
// written. Throws GaragionaError naming the backup when it cannot be made;
// the data file is never touched. The folder of the backups must be the
// user's alone (EnsurePrivateFolder), and a symbolic link where the folder or
// the day's backup should be is not followed: each throws its message.
bool KeepDailyBackup(const std::filesystem::path& dataFile, std::time_t now);

struct BackupFile {
    std::filesystem::path path;
    std::string date; // YYYY-MM-DD
};

// The backups of `dataFile`, oldest first: the regular files (not links) of
// the backup folder named as KeepDailyBackup names them, with a date of the
// calendar (month 1 to 12, a day that month has, February 29 in leap years
// only). Those dated after today are listed too: they are backups still, of a
// clock that was ahead. A name such as Garagiona-2024-13-45.txt is not one.
std::vector<BackupFile> ListDailyBackups(const std::filesystem::path& dataFile);
