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
// the data file's permission bits), then removes the oldest backups beyond
// the kKeptBackups most recent; the day's own is never removed. Returns
// whether a backup was written. Throws GaragionaError naming the backup when
// it cannot be made; the data file is never touched.
bool KeepDailyBackup(const std::filesystem::path& dataFile, std::time_t now);

struct BackupFile {
    std::filesystem::path path;
    std::string date; // YYYY-MM-DD
};

// The backups of `dataFile` (regular files named as KeepDailyBackup names
// them), oldest first.
std::vector<BackupFile> ListDailyBackups(const std::filesystem::path& dataFile);
