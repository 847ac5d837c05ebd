// An import that cannot read its whole file ends with status 1 and leaves the
// data file as it was, even with --force: nothing less than the file is
// ever written.
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

// Far below what a whole read of the sources would need, far above what the
// program needs to start.
constexpr unsigned long kMemoryLimitKiB = 256 * 1024;
// A pipe without a writer makes a reader that opens it wait for ever.
constexpr unsigned kTimeLimitSeconds = 20;

struct SourceCase {
    const char* name;
    // Makes the source in `folder` and returns its path.
    std::string (*make)(const TempDir& folder);
    const char* message; // part of the error text
    bool needsMemoryLimit;
};

class CliImportFailure : public testing::TestWithParam<SourceCase> {};

TEST_P(CliImportFailure, Status1AndTheDataFileUntouched) {
    if (GetParam().needsMemoryLimit && kBuiltWithAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer cannot run under a memory limit";
    }
    TempDir folder;
    const std::string source = GetParam().make(folder);
    const fs::path data = folder.File("data.txt");
    WriteFileBytes(data, "precious");
    const CliRun run =
        RunCli({"import", "--force", source, data.string()},
               {kBuiltWithAddressSanitizer ? 0 : kMemoryLimitKiB, kTimeLimitSeconds});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    EXPECT_THAT(run.err, HasSubstr(source));
    EXPECT_EQ(ReadFileBytes(data), "precious");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliImportFailure,
    testing::Values(SourceCase{"dev_zero", [](const TempDir&) { return std::string("/dev/zero"); },
                               "non è un file", true},
                    SourceCase{"dev_urandom",
                               [](const TempDir&) { return std::string("/dev/urandom"); },
                               "non è un file", true},
                    SourceCase{"fifo",
                               [](const TempDir& folder) {
                                   const std::string path = folder.File("pipe.csv").string();
                                   EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                   return path;
                               },
                               "non è un file", false},
                    SourceCase{"folder",
                               [](const TempDir& folder) {
                                   fs::create_directory(folder.File("folder.csv"));
                                   return folder.File("folder.csv").string();
                               },
                               "non è un file", false},
                    // Larger than the memory the program may take; no disk space used.
                    SourceCase{"sparse_2_gb_file",
                               [](const TempDir& folder) {
                                   const fs::path path = folder.File("big.csv");
                                   WriteFileBytes(path, "");
                                   fs::resize_file(path, std::uintmax_t{2} << 30);
                                   return path.string();
                               },
                               "Memoria Piena", true},
                    // A regular file whose read fails with EIO at its first byte.
                    SourceCase{"read_error",
                               [](const TempDir&) { return std::string("/proc/self/mem"); },
                               "Errore durante la lettura di", false}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST(CliImport, UnreadableLineIsNamedOnStderrAndTheRestWritten) {
    TempDir folder;
    const fs::path csv = folder.File("in.csv");
    WriteFileBytes(csv, "AB;;;;;BOLLO;a;;;;;\r\nCD;;;;;BOLLO;\"b;;;;;\r\nEF;;;;;BOLLO;c;;;;;\r\n");
    const fs::path data = folder.File("data.txt");
    const CliRun run = RunCli({"import", csv.string(), data.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, csv.string() + ": riga 2 non importata (virgolette aperte e mai chiuse).\n");
    const CliRun dump = RunCli({"dump", data.string()});
    EXPECT_THAT(dump.out, HasSubstr("AB"));
    EXPECT_THAT(dump.out, HasSubstr("EF"));
    EXPECT_THAT(dump.out, testing::Not(HasSubstr("CD")));
}

} // namespace
