// garagiona-cli import-from with a file it cannot read, be it the other
// program's file or the data file: a message in Italian naming the file,
// status 1, and the data file as it was. Nothing is waited on: a pipe is
// refused at once.
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

const std::string kFuelio = (fs::path(GARAGIONA_TEST_DATA) / "fuelio_km_litres.csv").string();

// Above what the program needs to start, far below what a file under the
// bound on the size of a file to import may need.
unsigned long MemoryLimitKiB() {
    return CliStartKiB() + 32 * 1024;
}
// A pipe without a writer makes a reader that opens it wait for ever.
constexpr unsigned kTimeLimitSeconds = 20;

// A file of `size` bytes that takes no room on the disk.
std::string SparseFile(const TempDir& folder, const char* name, std::uintmax_t size) {
    const fs::path path = folder.File(name);
    WriteFileBytes(path, "");
    fs::resize_file(path, size);
    return path.string();
}

struct UnreadableCase {
    const char* name;
    // Makes the other program's file and the data file in `folder` (the data
    // file with the register's bytes unless the case puts something else
    // there); returns the path of the one that cannot be read.
    std::string (*make)(const TempDir& folder, std::string& foreign, std::string& data);
    const char* message; // the message, after the path it names
    bool needsMemoryLimit;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

const UnreadableCase kCases[] = {
    {"a_folder",
     [](const TempDir& folder, std::string& foreign, std::string&) {
         foreign = folder.File("cartella.csv").string();
         fs::create_directory(foreign);
         return foreign;
     },
     ": al suo posto c'è una cartella.\n", false},
    {"a_pipe",
     [](const TempDir& folder, std::string& foreign, std::string&) {
         foreign = folder.File("pipe.csv").string();
         EXPECT_EQ(::mkfifo(foreign.c_str(), 0600), 0);
         return foreign;
     },
     ": non è un file ma un dispositivo, una pipe o un socket.\n", false},
    // A regular file whose read fails with EIO at its first byte.
    {"a_read_error",
     [](const TempDir&, std::string& foreign, std::string&) {
         foreign = "/proc/self/mem";
         return foreign;
     },
     ": errore di lettura o scrittura del disco.\n", false},
    {"larger_than_64_MiB",
     [](const TempDir& folder, std::string& foreign, std::string&) {
         foreign = SparseFile(folder, "grande.csv", (std::uintmax_t{64} << 20) + 1);
         return foreign;
     },
     ": il file è più grande di 64 MiB, il massimo che si può leggere.\n", false},
    {"more_than_the_memory",
     [](const TempDir& folder, std::string& foreign, std::string&) {
         foreign = SparseFile(folder, "grande.csv", std::uintmax_t{60} << 20);
         return foreign;
     },
     ": memoria insufficiente.\n", true},
    {"a_pipe_as_the_data_file",
     [](const TempDir& folder, std::string&, std::string& data) {
         data = folder.File("pipe.txt").string();
         EXPECT_EQ(::mkfifo(data.c_str(), 0600), 0);
         return data;
     },
     ": impossibile leggere il file\n", false},
};

class CliImportFromUnreadable : public testing::TestWithParam<UnreadableCase> {};

TEST_P(CliImportFromUnreadable, TheMessageNamesTheFileAndNothingIsWritten) {
    if (GetParam().needsMemoryLimit && kBuiltWithAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer cannot run under a memory limit";
    }
    const TempDir folder;
    std::string foreign = kFuelio;
    std::string data = folder.File("Garagiona.txt").string();
    fs::copy_file(fs::path(GARAGIONA_TEST_DATA) / "data_file_example.txt", data);
    const std::string bytes = ReadFileBytes(data);
    const std::string unreadable = GetParam().make(folder, foreign, data);

    for (const bool dryRun : {false, true}) {
        SCOPED_TRACE(dryRun ? "--dry-run" : "import");
        std::vector<std::string> args = {"import-from", "fuelio", foreign, data};
        if (dryRun) {
            args.push_back("--dry-run");
        }
        const CliRun run =
            RunCli(args, {GetParam().needsMemoryLimit ? MemoryLimitKiB() : 0, kTimeLimitSeconds});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_THAT(run.err, HasSubstr(unreadable + GetParam().message));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFileBytes(folder.File("Garagiona.txt")), bytes);
        EXPECT_FALSE(fs::exists(folder.File("backup")));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CliImportFromUnreadable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
