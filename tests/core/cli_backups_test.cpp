#include "datafile/register_file.h"

#include "support/cli_runner.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kExample = fs::path(GARAGIONA_TEST_DATA) / "data_file_example.txt";

TEST(CliBackups, ListsEachBackupWithItsVehiclesAndEntriesOldestFirst) {
    const TempDir dir;
    fs::create_directory(dir.File("backup"));
    // The example holds one vehicle with one entry; the sample two vehicles
    // with three entries in each of their five categories.
    const fs::path older = dir.File("backup") / "Garagiona-2024-06-14.txt";
    const fs::path newer = dir.File("backup") / "Garagiona-2024-06-15.txt";
    fs::copy_file(kExample, older);
    SaveDataFile(newer, SampleRegister(u"x", 2, 3));
    // The name does not have the dated form of a backup, so the file must be passed over without
    // an error.
    WriteFileBytes(dir.File("backup") / "appunti.txt", "not a backup");

    const CliRun run = RunCli({"backups", dir.Path().string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "2024-06-14\t1 veicolo\t1 spesa\t" + older.string() + "\n" +
                           "2024-06-15\t2 veicoli\t30 spese\t" + newer.string() + "\n");
}

TEST(CliBackups, ADamagedBackupIsNamedAndTheOthersListed) {
    const TempDir dir;
    fs::create_directory(dir.File("backup"));
    // The damaged file carries the earlier date, so the listing must go on past it to reach the
    // good one.
    WriteFileBytes(dir.File("backup") / "Garagiona-2024-06-14.txt", "rotto");
    const fs::path good = dir.File("backup") / "Garagiona-2024-06-15.txt";
    fs::copy_file(kExample, good);

    const CliRun run = RunCli({"backups", dir.Path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Garagiona-2024-06-14.txt"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "2024-06-15\t1 veicolo\t1 spesa\t" + good.string() + "\n");
}

} // namespace
