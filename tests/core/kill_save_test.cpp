// A process that saves the data file again and again, register B and register
// A in turn, killed with SIGKILL at a random moment, round after round: after
// every kill the data file loads and holds exactly A or B, never a cut file or
// a mix of the two; the temporary files that killed saves leave behind do not
// stop the saves that come after them, and the next whole save removes them.
#include "datafile/archive_writer.h"
#include "datafile/register_file.h"

#include "support/folder_files.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 100;
constexpr unsigned kSeed = 2012;
// The kill comes at a random moment within about three saves, so that it
// falls before, inside and after each step of a save.
constexpr int kSavesPerKillWindow = 3;
constexpr std::chrono::microseconds kShortestWindow{2000};
constexpr std::chrono::microseconds kLongestWindow{100000};

// Runs in the child: saves until it is killed. Ends with status 3 only when a
// save fails, which the parent reports.
[[noreturn]] void SaveUntilKilled(const fs::path& path, const VehicleArray& a,
                                  const VehicleArray& b) {
    try {
        for (;;) {
            SaveDataFile(path, b);
            SaveDataFile(path, a);
        }
    } catch (...) {
    }
    ::_exit(3);
}

// The register as LoadDataFile gives it back from `bytes`.
std::string Loaded(const fs::path& folder, const std::string& bytes) {
    const fs::path path = folder / "atteso.txt";
    WriteFileBytes(path, bytes);
    VehicleArray vehicles;
    LoadDataFile(path, vehicles, DamagedFileCopy::Skip);
    fs::remove(path);
    return DescribeRegister(vehicles);
}

std::chrono::microseconds KillWindow(const fs::path& path, const VehicleArray& a) {
    const auto start = std::chrono::steady_clock::now();
    SaveDataFile(path, a);
    const auto save = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    return std::clamp(save * kSavesPerKillWindow, kShortestWindow, kLongestWindow);
}

TEST(KillDuringSave, TheDataFileAlwaysHoldsOneWholeRegister) {
    const TempDir dir;
    const fs::path path = dir.File("Garagiona.txt");
    const VehicleArray a = SampleRegister(u"A", 3, 30);
    const VehicleArray b = SampleRegister(u"B", 4, 25);
    const std::string bytesA = WriteArchive(a);
    const std::string bytesB = WriteArchive(b);
    ASSERT_NE(bytesA.size(), bytesB.size());
    const std::string loadedA = Loaded(dir.Path(), bytesA);
    const std::string loadedB = Loaded(dir.Path(), bytesB);

    const std::chrono::microseconds window = KillWindow(path, a);
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<long> delay(0, window.count());
    int heldA = 0;
    int heldB = 0;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            SaveUntilKilled(path, a, b);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": a save failed in the saving process";

        const std::string bytes = ReadFileBytes(path);
        ASSERT_TRUE(bytes == bytesA || bytes == bytesB)
            << "round " << round << ": the data file holds " << bytes.size()
            << " bytes, neither register A (" << bytesA.size() << ") nor B (" << bytesB.size()
            << ")";
        VehicleArray vehicles;
        LoadDataFile(path, vehicles, DamagedFileCopy::Skip);
        ASSERT_EQ(DescribeRegister(vehicles), bytes == bytesA ? loadedA : loadedB)
            << "round " << round;
        ++(bytes == bytesA ? heldA : heldB);
    }
    // Both outcomes must have come up, or the kills never fell inside the saves.
    RecordProperty("rounds_holding_a", heldA);
    RecordProperty("rounds_holding_b", heldB);
    EXPECT_GT(heldA, 0);
    EXPECT_GT(heldB, 0);

    RecordProperty("temporary_files_left_by_kills",
                   static_cast<int>(FolderFiles(dir.Path()).size()) - 1);
    // The next whole save clears what the killed saves left behind.
    SaveDataFile(path, b);
    EXPECT_EQ(ReadFileBytes(path), bytesB);
    EXPECT_EQ(FolderFiles(dir.Path()), std::vector<std::string>{path.filename().string()});
}

} // namespace
