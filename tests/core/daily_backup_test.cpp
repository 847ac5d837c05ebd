#include "records/daily_backup.h"
#include "records/garagiona_error.h"
#include "support/folder_files.h"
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
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return std::mktime(&local);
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

TEST_F(DailyBackupTest, ABackupThatCannotBeWrittenThrowsAndLeavesTheDataFile) {
    WriteFileBytes(dataFile, "registro");
    WriteFileBytes(backups, "un file dove andrebbe la cartella");
    EXPECT_THROW(KeepDailyBackup(dataFile, Noon(2024, 6, 15)), GaragionaError);
    EXPECT_EQ(ReadFileBytes(dataFile), "registro");
}

} // namespace
