// Saves of the three files the program saves (data file, exchange file,
// settings file) on a small file system of their own: a full one, one with
// less room than the new file needs, and a read-only one. The save fails with
// an error naming the file, the old file survives whole, no temporary file is
// left to take up room, what is in memory stays as it was, and once there is
// room again the next save writes the whole file.
//
// The file systems are tmpfs mounts in a mount namespace of this test process
// (entered through a user namespace when not root), so no other process sees
// them. Where namespaces are not allowed (a container without the privilege)
// the tests are skipped, saying why.
#include "support/folder_files.h"
#include "support/saved_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <ostream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFileSystemBytes = 256 * 1024;
constexpr unsigned long kMountFlags = MS_NOSUID | MS_NODEV | MS_NOEXEC;

std::string SystemError(const std::string& call) {
    return call + ": " + std::strerror(errno);
}

bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<long>(text.size());
    ::close(fd);
    return written;
}

// Gives this process mounts of its own, private to it. Root unshares the mount
// namespace; another user first enters a user namespace in which it is root.
// Returns why that was not possible, or "".
std::string EnterOwnMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        if (errno != EPERM) {
            return SystemError("unshare(CLONE_NEWNS)");
        }
        const std::string uid = std::to_string(::geteuid());
        const std::string gid = std::to_string(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return SystemError("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        }
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + gid + " 1")) {
            return SystemError("mapping the user into its namespace");
        }
    }
    if (::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0) {
        return SystemError("making the mounts private");
    }
    return {};
}

// A tmpfs of kFileSystemBytes mounted on a folder, unmounted when it goes.
class SmallFileSystem {
public:
    explicit SmallFileSystem(fs::path at) : m_at(std::move(at)) {
        fs::create_directory(m_at);
        const std::string options = "size=" + std::to_string(kFileSystemBytes) + ",mode=0755";
        if (::mount("garagiona-test", m_at.c_str(), "tmpfs", kMountFlags, options.c_str()) != 0) {
            m_error = SystemError("mount tmpfs");
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem() {
        if (m_error.empty()) {
            ::umount2(m_at.c_str(), MNT_DETACH);
        }
    }

    const std::string& Error() const { return m_error; }
    const fs::path& Path() const { return m_at; }

    bool MakeReadOnly() const {
        return ::mount("garagiona-test", m_at.c_str(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY | kMountFlags, nullptr) == 0;
    }

    std::size_t FreeBytes() const {
        struct statvfs info {};
        return ::statvfs(m_at.c_str(), &info) == 0 ? info.f_bavail * info.f_frsize : 0;
    }

private:
    fs::path m_at;
    std::string m_error;
};

// Fills the file system with one file until `leaveFree` bytes or fewer are
// free (none: until a write fails for lack of room).
void FillLeaving(const SmallFileSystem& disk, const fs::path& filler, std::size_t leaveFree) {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << SystemError("open filler");
    const std::string block(4096, 'r');
    int error = 0;
    for (;;) {
        const std::size_t free = disk.FreeBytes();
        if (leaveFree > 0 && free <= leaveFree) {
            break;
        }
        const std::size_t size =
            leaveFree > 0 ? std::min(block.size(), free - leaveFree) : block.size();
        if (::write(fd, block.data(), size) < 0) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    ASSERT_TRUE(error == 0 || error == ENOSPC) << "write filler: " << std::strerror(error);
}

struct Room {
    const char* name;
    SavedFileKind kind;
    int vehicles; // size of the new register
    int entries;
    std::size_t leaveFree; // bytes left free before the save
};

void PrintTo(const Room& room, std::ostream* out) {
    *out << room.name;
}

constexpr Room kFullRooms[] = {
    {"DataFile_NoRoomLeft", SavedFileKind::DataFile, 2, 2, 0},
    {"DataFile_LessRoomThanTheNewFile", SavedFileKind::DataFile, 8, 20, 16 * 1024},
    {"ExchangeFile_NoRoomLeft", SavedFileKind::ExchangeFile, 2, 2, 0},
    {"ExchangeFile_LessRoomThanTheNewFile", SavedFileKind::ExchangeFile, 8, 20, 16 * 1024},
    {"SettingsFile_NoRoomLeft", SavedFileKind::SettingsFile, 0, 0, 0},
};

class SmallDisk : public testing::TestWithParam<Room> {
protected:
    void SetUp() override {
        if (const std::string why = EnterOwnMountNamespace(); !why.empty()) {
            GTEST_SKIP() << "cannot mount a small file system here (" << why << ")";
        }
        m_disk.emplace(m_dir.File("disco"));
        if (!m_disk->Error().empty()) {
            GTEST_SKIP() << "cannot mount a small file system here (" << m_disk->Error() << ")";
        }
        m_path = m_disk->Path() / m_file.fileName;
        WriteFileBytes(m_path, m_file.oldBytes);
    }

    // The failed save and everything that must hold after it.
    void ExpectFailedSave(const std::string& cause, const std::vector<std::string>& files) {
        const std::string memoryBefore = m_file.memory();
        const SaveOutcome outcome = m_file.saveNew(m_path, nullptr);
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.error, ExpectedError(m_file, cause, m_path));
        EXPECT_EQ(ReadFileBytes(m_path), m_file.oldBytes);
        EXPECT_EQ(FolderFiles(m_disk->Path()), files);
        EXPECT_EQ(m_file.memory(), memoryBefore);
    }

    TempDir m_dir;
    SavedFile m_file = MakeSavedFile(GetParam().kind, GetParam().vehicles, GetParam().entries);
    std::optional<SmallFileSystem> m_disk; // unmounted before m_dir goes
    fs::path m_path;
};

TEST_P(SmallDisk, AFullDiskLeavesTheOldFileWholeAndTheNextSaveWritesItAll) {
    const Room& room = GetParam();
    const fs::path filler = m_disk->Path() / "riempitivo";
    ASSERT_NO_FATAL_FAILURE(FillLeaving(*m_disk, filler, room.leaveFree));
    ASSERT_LT(m_disk->FreeBytes(), m_file.newBytes.size()) << "the new file must not fit";
    const std::vector<std::string> files = FolderFiles(m_disk->Path());

    ExpectFailedSave("Disco pieno durante l'accesso a %1.", files);

    fs::remove(filler);
    ASSERT_TRUE(m_file.saveNew(m_path, nullptr).saved);
    EXPECT_EQ(ReadFileBytes(m_path), m_file.newBytes);
    EXPECT_EQ(FolderFiles(m_disk->Path()), std::vector<std::string>{m_file.fileName});
}

INSTANTIATE_TEST_SUITE_P(EachFile, SmallDisk, testing::ValuesIn(kFullRooms),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr Room kReadOnlyRooms[] = {
    {"DataFile", SavedFileKind::DataFile, 2, 2, 0},
    {"ExchangeFile", SavedFileKind::ExchangeFile, 2, 2, 0},
    {"SettingsFile", SavedFileKind::SettingsFile, 0, 0, 0},
};

class ReadOnlyDisk : public SmallDisk {};

TEST_P(ReadOnlyDisk, AReadOnlyFileSystemLeavesTheOldFileWhole) {
    ASSERT_TRUE(m_disk->MakeReadOnly()) << SystemError("remount read-only");
    ExpectFailedSave("Accesso negato a %1.", {m_file.fileName});
}

INSTANTIATE_TEST_SUITE_P(EachFile, ReadOnlyDisk, testing::ValuesIn(kReadOnlyRooms),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
