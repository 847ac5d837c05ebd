// A save makes the new bytes durable before they replace the old file: the
// temporary file, whole, is synced while the old file still stands, and the
// folder is synced once the rename is done. A sync that fails fails the save,
// named as a write error of the file, with the old file whole and nothing left
// beside it.
#include "datafile/atomic_file.h"
#include "records/garagiona_error.h"

#include "support/folder_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kOld = "the old register";
const std::string kNew(10000, 'n');

// What a sync saw of the file system when it was called.
struct SyncCall {
    bool onFolder = false;
    std::string syncedBytes; // the bytes of the file synced (a regular file only)
    std::string target;      // the bytes under the target's name at that moment
};

// The bytes of the open regular file `fd` (opened for writing only, so read
// again through its name in /proc).
std::string BytesOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    return ReadFileBytes("/proc/self/fd/" + std::to_string(fd));
}

// Compares without printing ten thousand bytes.
testing::AssertionResult Holds(const std::string& bytes, const std::string& expected) {
    if (bytes == expected) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << bytes.size() << " bytes starting \"" << bytes.substr(0, 20) << "\", not the "
           << expected.size() << " expected";
}

class AtomicSaveSync : public testing::Test {
protected:
    void SetUp() override { WriteFileBytes(m_file, kOld); }

    // A sync that notes what it saw, then syncs, or fails with `error` when
    // asked to sync a regular file.
    SyncFunction Recording(int error = 0) {
        return [this, error](int fd) {
            struct stat info {};
            SyncCall call;
            call.onFolder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
            call.syncedBytes = BytesOf(fd);
            call.target = ReadFileBytes(m_file);
            m_calls.push_back(call);
            if (error != 0 && !call.onFolder) {
                errno = error;
                return -1;
            }
            return ::fsync(fd);
        };
    }

    std::string ErrorOfSave(const SyncFunction& sync) {
        const WriteFunction write = [](int fd, const char* data, std::size_t size) {
            return static_cast<long>(::write(fd, data, size));
        };
        try {
            WriteFileAtomically(m_file, kNew, write, sync);
        } catch (const GaragionaError& error) {
            return error.what();
        }
        return "no error";
    }

    TempDir m_dir;
    fs::path m_file = m_dir.File("Garagiona.txt");
    std::vector<SyncCall> m_calls;
};

TEST_F(AtomicSaveSync, TheWholeNewFileIsSyncedBeforeItReplacesTheOld) {
    ASSERT_EQ(ErrorOfSave(Recording()), "no error");
    ASSERT_EQ(m_calls.size(), 2u);

    EXPECT_FALSE(m_calls[0].onFolder);
    EXPECT_TRUE(Holds(m_calls[0].syncedBytes, kNew));
    EXPECT_TRUE(Holds(m_calls[0].target, kOld))
        << "the file was replaced before its bytes were synced";

    EXPECT_TRUE(m_calls[1].onFolder);
    EXPECT_TRUE(Holds(m_calls[1].target, kNew)) << "the folder was synced before the rename";

    EXPECT_TRUE(Holds(ReadFileBytes(m_file), kNew));
}

struct SyncFault {
    const char* name;
    int error;
    const char* text; // %1 stands for the file
};

void PrintTo(const SyncFault& fault, std::ostream* out) {
    *out << fault.name;
}

class AtomicSaveSyncFault : public AtomicSaveSync, public testing::WithParamInterface<SyncFault> {};

TEST_P(AtomicSaveSyncFault, IsReportedWithTheOldFileWhole) {
    const SyncFault& fault = GetParam();
    std::string expected = fault.text;
    expected.replace(expected.find("%1"), 2, m_file.string());
    EXPECT_EQ(ErrorOfSave(Recording(fault.error)), expected);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_TRUE(Holds(m_calls[0].syncedBytes, kNew));
    EXPECT_TRUE(Holds(ReadFileBytes(m_file), kOld));
    EXPECT_EQ(FolderFiles(m_dir.Path()), std::vector<std::string>{"Garagiona.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Errors, AtomicSaveSyncFault,
    testing::Values(SyncFault{"DeviceError", EIO, "Impossibile scrivere il file %1."},
                    SyncFault{"DiskFull", ENOSPC, "Disco pieno durante l'accesso a %1."},
                    SyncFault{"QuotaExceeded", EDQUOT, "Disco pieno durante l'accesso a %1."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
