// Saves whose writes fail part way, for each of the three files the program
// saves (data file, exchange file, settings file), through the program's own
// entry points: whatever byte the failure comes at, the file on disk keeps its
// old contents whole, nothing is left beside it, the error names the file and
// what is in memory stays as it was.
#include "support/failing_write.h"
#include "support/folder_files.h"
#include "support/saved_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct WriteError {
    int error;
    const char* cause; // %1 stands for the full path
};

constexpr WriteError kWriteErrors[] = {
    {ENOSPC, "Disco pieno durante l'accesso a %1."},
    {EIO, "Impossibile scrivere il file %1."},
    {EDQUOT, "Disco pieno durante l'accesso a %1."},
    {EFBIG, "Impossibile scrivere il file %1."},
};

struct FileCase {
    const char* name;
    SavedFileKind kind;
};

void PrintTo(const FileCase& file, std::ostream* out) {
    *out << file.name;
}

constexpr FileCase kFiles[] = {
    {"DataFile", SavedFileKind::DataFile},
    {"ExchangeFile", SavedFileKind::ExchangeFile},
    {"SettingsFile", SavedFileKind::SettingsFile},
};

class SaveFault : public testing::TestWithParam<FileCase> {
protected:
    // One save of the new contents over the old file, with the write layer
    // failing at byte `failAt`, and everything that must then hold.
    testing::AssertionResult FailsWhole(std::size_t failAt, const WriteError& fault) {
        WriteFileBytes(m_path, m_file.oldBytes);
        const std::string memoryBefore = m_file.memory();
        const WriteFunction write = FailingWriteAt(failAt, fault.error);
        const SaveOutcome outcome = m_file.saveNew(m_path, &write);
        if (outcome.saved) {
            return testing::AssertionFailure() << "the save reported success";
        }
        if (const std::string expected = ExpectedError(m_file, fault.cause, m_path);
            outcome.error != expected) {
            return testing::AssertionFailure()
                   << "error \"" << outcome.error << "\", expected \"" << expected << "\"";
        }
        if (ReadFileBytes(m_path) != m_file.oldBytes) {
            return testing::AssertionFailure() << "the old file did not survive whole";
        }
        if (const auto files = FolderFiles(m_dir.Path()); files != OnlyTheFile()) {
            return testing::AssertionFailure() << files.size() << " files left in the folder";
        }
        if (m_file.memory() != memoryBefore) {
            return testing::AssertionFailure() << "the contents in memory changed";
        }
        return testing::AssertionSuccess();
    }

    std::vector<std::string> OnlyTheFile() const { return {m_file.fileName}; }

    TempDir m_dir;
    SavedFile m_file = MakeSavedFile(GetParam().kind, 2, 1);
    fs::path m_path = m_dir.File(m_file.fileName);
};

TEST_P(SaveFault, AFailureAtAnyByteLeavesTheOldFileWhole) {
    const std::size_t size = m_file.newBytes.size();
    ASSERT_GT(size, 100u);
    for (std::size_t failAt = 0; failAt < size; ++failAt) {
        const WriteError& fault = kWriteErrors[failAt % std::size(kWriteErrors)];
        ASSERT_TRUE(FailsWhole(failAt, fault)) << "write failing at byte " << failAt << " of "
                                               << size << " with errno " << fault.error;
    }
}

TEST_P(SaveFault, TheNextSaveAfterAFailureWritesTheWholeFile) {
    ASSERT_TRUE(FailsWhole(m_file.newBytes.size() / 2, kWriteErrors[0]));
    const std::string memoryBefore = m_file.memory();
    ASSERT_TRUE(m_file.saveNew(m_path, nullptr).saved);
    EXPECT_EQ(ReadFileBytes(m_path), m_file.newBytes);
    EXPECT_EQ(FolderFiles(m_dir.Path()), OnlyTheFile());
    EXPECT_EQ(m_file.memory(), memoryBefore);
}

TEST_P(SaveFault, AFailureAfterTheLastByteIsNeverReached) {
    WriteFileBytes(m_path, m_file.oldBytes);
    const WriteFunction write = FailingWriteAt(m_file.newBytes.size(), EIO);
    EXPECT_TRUE(m_file.saveNew(m_path, &write).saved);
    EXPECT_EQ(ReadFileBytes(m_path), m_file.newBytes);
    EXPECT_EQ(FolderFiles(m_dir.Path()), OnlyTheFile());
}

// A write layer that is interrupted on every other call and otherwise writes
// at most a few bytes, as a slow device or a signal may make ::write do.
WriteFunction InterruptedShortWrites() {
    auto calls = std::make_shared<int>(0);
    return [calls](int fd, const char* data, std::size_t size) -> long {
        if ((*calls)++ % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 7));
    };
}

TEST_P(SaveFault, InterruptedAndShortWritesStillSaveTheWholeFile) {
    WriteFileBytes(m_path, m_file.oldBytes);
    const WriteFunction write = InterruptedShortWrites();
    EXPECT_TRUE(m_file.saveNew(m_path, &write).saved);
    EXPECT_EQ(ReadFileBytes(m_path), m_file.newBytes);
    EXPECT_EQ(FolderFiles(m_dir.Path()), OnlyTheFile());
}

INSTANTIATE_TEST_SUITE_P(EachFile, SaveFault, testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
