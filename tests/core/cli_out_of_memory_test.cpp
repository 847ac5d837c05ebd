// Whatever a command throws ends it with a message and status 1, never an
// abort: here a LubeLogger export within the bound on its size whose entries
// do not fit in the memory the command may take.
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Above what the program needs to start and what the file takes, below what
// its entries take once read.
constexpr unsigned long kMemoryAboveStartKiB = 48 * 1024;
constexpr int kFillUps = 300000;

TEST(CliOutOfMemory, TheMessageStatus1AndTheDataFileAsItWas) {
    if (kBuiltWithAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer cannot run under a memory limit";
    }
    const TempDir folder;
    const fs::path data = folder.File("Garagiona.txt");
    fs::copy_file(fs::path(GARAGIONA_TEST_DATA) / "data_file_example.txt", data);
    const std::string bytes = ReadFileBytes(data);
    std::string csv = "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,"
                      "Notes,Tags\n";
    for (int i = 0; i < kFillUps; ++i) {
        csv += "13/03/2024," + std::to_string(10000 + i) + ",30,53.70,0,True,False,,\n";
    }
    const fs::path fuel = folder.File("fuel.csv");
    WriteFileBytes(fuel, csv);

    const CliRun run =
        RunCli({"import-from", "lubelogger", fuel.string(), data.string(), "--targa", "AB123CD"},
               {CliStartKiB() + kMemoryAboveStartKiB, 20});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Memoria insufficiente.\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFileBytes(data), bytes);
}

} // namespace
