#include "datafile/daily_backup.h"

#include "datafile/atomic_file.h"
#include "datafile/full_file_name.h"
#include "datafile/private_folder.h"
#include "datafile/system_error_text.h"
#include "datafile/whole_file.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDateLength = 10; // YYYY-MM-DD

constexpr fs::perms kReadWriteBits = fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::group_write |
                                     fs::perms::others_read | fs::perms::others_write;

fs::path BackupFolder(const fs::path& dataFile) {
    return dataFile.parent_path() / "backup";
}

std::string NamePrefix(const fs::path& dataFile) {
    return dataFile.stem().string() + "-";
}

std::string LocalDate(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return std::string(text, n);
}

int Digits(const std::string& text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// YYYY-MM-DD naming a day of the calendar: a name such as 2024-13-45 or
// 2025-02-30 was never written by KeepDailyBackup.
bool IsCalendarDate(const std::string& text) {
    if (text.size() != kDateLength || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
            return false;
        }
    }
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

} // namespace

fs::path DailyBackupPath(const fs::path& dataFile, std::time_t now) {
    return BackupFolder(dataFile) /
           (NamePrefix(dataFile) + LocalDate(now) + dataFile.extension().string());
}

bool KeepDailyBackup(const fs::path& dataFile, std::time_t now) {
    std::error_code ec;
    const fs::file_status status = fs::status(dataFile, ec);
    if (ec || !fs::is_regular_file(status)) {
        return false; // nothing saved yet: nothing to keep
    }
    const fs::path folder = BackupFolder(dataFile);
    const fs::path backup = DailyBackupPath(dataFile, now);
    EnsurePrivateFolder(folder);
    if (fs::is_symlink(backup, ec)) {
        throw GaragionaError(LinkRefusalText(backup));
    }
    if (fs::exists(fs::symlink_status(backup, ec))) {
        return false;
    }
    const std::string bytes = ReadWholeFile(dataFile);
    if (!fs::is_directory(fs::symlink_status(folder, ec))) {
        // The backups hold the register: their folder is its owner's alone.
        // A file in its place is a failure; a folder made meanwhile is not.
        if (::mkdir(folder.c_str(), 0700) != 0) {
            const int error = errno;
            if (error != EEXIST || !fs::is_directory(folder, ec)) {
                throw GaragionaError("Impossibile creare la cartella " + FullFileName(folder) +
                                     ": " + SystemErrorText(error) + ".");
            }
        }
        EnsurePrivateFolder(folder); // a link or a folder of another's made meanwhile
    }
    // Never over a file or a link put there meanwhile, and never executable.
    if (!WriteNewFileAtomically(backup, bytes, status.permissions() & kReadWriteBits)) {
        if (fs::is_symlink(backup, ec)) {
            throw GaragionaError(LinkRefusalText(backup));
        }
        return false;
    }

    // Only backups of today or earlier take one of the places. One dated
    // later (left by a clock that was ahead, or copied from another machine)
    // would otherwise stay the most recent for as long as the clock is behind
    // it, pushing out the backups that are really recent. The day's own is the
    // latest of those counted (a date has one name), so it is never removed.
    const std::string today = LocalDate(now);
    std::vector<BackupFile> counted = ListDailyBackups(dataFile);
    std::erase_if(counted, [&today](const BackupFile& b) { return b.date > today; });
    const std::size_t kept = kKeptBackups;
    for (std::size_t i = 0; i + kept < counted.size(); ++i) {
        fs::remove(counted[i].path, ec); // one left behind harms nothing
    }
    return true;
}

std::vector<BackupFile> ListDailyBackups(const fs::path& dataFile) {
    const std::string prefix = NamePrefix(dataFile);
    const std::string extension = dataFile.extension().string();
    std::vector<BackupFile> backups;
    std::error_code error;
    fs::directory_iterator it(BackupFolder(dataFile), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kDateLength + extension.size() ||
            name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
            continue;
        }
        std::string date = name.substr(prefix.size(), kDateLength);
        std::error_code statusError;
        if (IsCalendarDate(date) && it->is_regular_file(statusError) &&
            !it->is_symlink(statusError)) {
            backups.push_back({it->path(), std::move(date)});
        }
    }
    std::sort(backups.begin(), backups.end(),
              [](const BackupFile& a, const BackupFile& b) { return a.date < b.date; });
    return backups;
}
