#include "datafile/daily_backup.h"
#include "records/garagiona_error.h"
#include "support/folder_files.h"
#include "support/local_noon.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The fixed clock: noon of a day on the local clock.
std::time_t Noon(int year, int month, int day) {
    return LocalNoon(year, month, day);
}

class DailyBackupTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path dataFile = dir.File("Garagiona.txt");
    fs::path backups = dir.File("backup");
};

TEST_F(DailyBackupTest, TheFirstSaveOfTheDayKeepsTheFileAsItWasWithItsMode) {
    WriteFileBytes(dataFile, "registro di ieri");
    fs::permissions(dataFile, fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_TRUE(KeepDailyBackup(dataFile, Noon(2024, 6, 15)));
    WriteFileBytes(dataFile, "prima modifica di oggi");
    EXPECT_FALSE(KeepDailyBackup(dataFile, Noon(2024, 6, 15) + 3600));

    const fs::path backup = backups / "Garagiona-2024-06-15.txt";
    EXPECT_EQ(DailyBackupPath(dataFile, Noon(2024, 6, 15)), backup);
    EXPECT_EQ(ReadFileBytes(backup), "registro di ieri");
    EXPECT_EQ(fs::status(backup).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderFiles(backups), std::vector<std::string>{"Garagiona-2024-06-15.txt"});
}

TEST_F(DailyBackupTest, NoDataFileNoBackup) {
    EXPECT_FALSE(KeepDailyBackup(dataFile, Noon(2024, 6, 15)));
    EXPECT_FALSE(fs::exists(backups));
}

TEST_F(DailyBackupTest, TheThirtyMostRecentAreKept) {
    fs::create_directory(backups);
    for (int day = 1; day <= 30; ++day) {
        const std::string date =
            std::string("2024-05-") + (day < 10 ? "0" : "") + std::to_string(day);
        WriteFileBytes(backups / ("Garagiona-" + date + ".txt"), date);
    }
    WriteFileBytes(backups / "Garagiona-appunti.txt", "del proprietario");
    WriteFileBytes(dataFile, "registro");

    ASSERT_TRUE(KeepDailyBackup(dataFile, Noon(2024, 6, 15)));

    const std::vector<BackupFile> kept = ListDailyBackups(dataFile);
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept.front().date, "2024-05-02");
    EXPECT_EQ(kept[28].date, "2024-05-30");
    EXPECT_EQ(kept.back().date, "2024-06-15");
    EXPECT_FALSE(fs::exists(backups / "Garagiona-2024-05-01.txt"));
    EXPECT_TRUE(fs::exists(backups / "Garagiona-appunti.txt")); // not a backup: left alone
}

// What the rotation does with each name in the backup folder, on 2024-06-15
// beside the thirty backups of 2024-05-01 to 2024-05-30.
enum class Fate {
    Removed,      // one of the oldest backups of today or earlier
    KeptListed,   // a backup dated after today: listed, neither counted nor removed
    KeptUnlisted, // not a backup of the data file: left alone
};

struct NameCase {
    const char* name;
    Fate fate;
};

constexpr NameCase kNames[] = {
    // Real dates before the thirty: with those and the day's own, the oldest
    // four of thirty-four go.
    {"Garagiona-2000-02-29.txt", Fate::Removed}, // leap: divisible by 400
    {"Garagiona-2023-12-31.txt", Fate::Removed},
    {"Garagiona-2024-02-29.txt", Fate::Removed}, // leap: divisible by 4
    // Real dates after today.
    {"Garagiona-2024-06-16.txt", Fate::KeptListed},
    {"Garagiona-2099-01-01.txt", Fate::KeptListed},
    // Dates that are not in the calendar.
    {"Garagiona-0000-00-00.txt", Fate::KeptUnlisted},
    {"Garagiona-2024-00-10.txt", Fate::KeptUnlisted},
    {"Garagiona-2024-13-45.txt", Fate::KeptUnlisted},
    {"Garagiona-2024-01-00.txt", Fate::KeptUnlisted},
    {"Garagiona-2024-01-32.txt", Fate::KeptUnlisted},
    {"Garagiona-2024-04-31.txt", Fate::KeptUnlisted},
    {"Garagiona-2023-02-29.txt", Fate::KeptUnlisted}, // not leap
    {"Garagiona-1900-02-29.txt", Fate::KeptUnlisted}, // not leap: divisible by 100
    {"Garagiona-2025-02-30.txt", Fate::KeptUnlisted},
    {"Garagiona-9999-99-99.txt", Fate::KeptUnlisted},
    // Names of other files.
    {"Garagiona-appunti.txt", Fate::KeptUnlisted},
    {"Garagiona-2024-01-1.txt", Fate::KeptUnlisted},
    {"Garagiona-2024-01-01.csv", Fate::KeptUnlisted},
    {"Altro-2024-01-01.txt", Fate::KeptUnlisted},
};

std::string MayDate(int day) {
    return std::string("2024-05-") + (day < 10 ? "0" : "") + std::to_string(day);
}

TEST_F(DailyBackupTest, OnlyRealBackupsOfTodayOrEarlierAreCountedAndRemoved) {
    fs::create_directory(backups);
    for (int day = 1; day <= 30; ++day) {
        WriteFileBytes(backups / ("Garagiona-" + MayDate(day) + ".txt"), MayDate(day));
    }
    for (const NameCase& c : kNames) {
        WriteFileBytes(backups / c.name, c.name);
    }
    WriteFileBytes(dataFile, "registro");

    ASSERT_TRUE(KeepDailyBackup(dataFile, Noon(2024, 6, 15)));

    // The twenty-nine most recent of May and the day's own are the thirty kept.
    std::vector<std::string> listed;
    for (int day = 2; day <= 30; ++day) {
        listed.push_back("Garagiona-" + MayDate(day) + ".txt");
    }
    listed.push_back("Garagiona-2024-06-15.txt");
    EXPECT_FALSE(fs::exists(backups / ("Garagiona-" + MayDate(1) + ".txt")));
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(backups / c.name), c.fate != Fate::Removed);
        if (c.fate == Fate::KeptListed) {
            listed.push_back(c.name);
        }
    }
    std::vector<std::string> names;
    for (const BackupFile& backup : ListDailyBackups(dataFile)) {
        names.push_back(backup.path.filename().string());
        EXPECT_EQ("Garagiona-" + backup.date + ".txt", names.back());
    }
    EXPECT_EQ(names, listed);
}

// A clock set back behind more than thirty backups: none of them is counted,
// so none goes, and the day's own, the oldest of all, stays too.
TEST_F(DailyBackupTest, AClockSetBackRemovesNothing) {
    fs::create_directory(backups);
    std::vector<std::string> names;
    for (int day = 1; day <= 31; ++day) {
        names.push_back(std::string("Garagiona-2024-07-") + (day < 10 ? "0" : "") +
                        std::to_string(day) + ".txt");
        WriteFileBytes(backups / names.back(), names.back());
    }
    WriteFileBytes(dataFile, "registro");

    ASSERT_TRUE(KeepDailyBackup(dataFile, Noon(2024, 6, 15)));

    names.insert(names.begin(), "Garagiona-2024-06-15.txt");
    EXPECT_EQ(FolderFiles(backups), names);
}

TEST_F(DailyBackupTest, ABackupThatCannotBeWrittenThrowsAndLeavesTheDataFile) {
    WriteFileBytes(dataFile, "registro");
    WriteFileBytes(backups, "un file dove andrebbe la cartella");
    EXPECT_THROW(KeepDailyBackup(dataFile, Noon(2024, 6, 15)), GaragionaError);
    EXPECT_EQ(ReadFileBytes(dataFile), "registro");
}

} // namespace
