#include "datafile/atomic_file.h"

#include "datafile/full_file_name.h"
#include "datafile/private_folder.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTempNameAttempts = 100;

std::string ReplaceFirst(std::string text, std::string_view marker, const std::string& value) {
    const auto at = text.find(marker);
    if (at != std::string::npos) {
        text.replace(at, marker.size(), value);
    }
    return text;
}

[[noreturn]] void ThrowWriteError(const fs::path& path, int error) {
    std::string text = "Impossibile scrivere il file %1.";
    if (error == ENOSPC || error == EDQUOT) {
        text = "Disco pieno durante l'accesso a %1.";
    } else if (error == EACCES || error == EPERM || error == EROFS) {
        text = "Accesso negato a %1.";
    }
    throw GaragionaError(ReplaceFirst(std::move(text), "%1", FullFileName(path)));
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The temporary files of `target` are named this prefix and a decimal number.
std::string TempNamePrefix(const fs::path& target) {
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

bool IsTempNameOf(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The temporary file beside the target: closed and removed unless committed.
class TempFile {
public:
    explicit TempFile(const fs::path& target) {
        std::random_device random;
        const fs::path folder = FolderOf(target);
        for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
            std::string name = TempNamePrefix(target);
            name += std::to_string(random());
            m_path = folder / name;
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0 || errno != EEXIST) {
                break;
            }
        }
        m_error = m_fd < 0 ? errno : 0;
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        Close();
        if (!m_committed && m_fd != kNotOpened) {
            ::unlink(m_path.c_str());
        }
    }

    int Fd() const { return m_fd; }
    int OpenError() const { return m_error; }
    const fs::path& Path() const { return m_path; }

    // Closes the descriptor; returns errno of a failed close, 0 otherwise.
    int Close() {
        if (m_fd < 0) {
            return 0;
        }
        const int rc = ::close(m_fd);
        m_fd = kClosed;
        return rc == 0 ? 0 : errno;
    }
    void Commit() { m_committed = true; }

private:
    static constexpr int kNotOpened = -1;
    static constexpr int kClosed = -2;
    fs::path m_path;
    int m_fd = kNotOpened;
    int m_error = 0;
    bool m_committed = false;
};

// A save killed half-way leaves its temporary file behind, as large as the
// file it was replacing. Once a save of the same file has succeeded, those
// leftovers hold nothing the file itself does not, so they go. Only regular
// files named exactly as this code names them are touched: not a link, a
// folder, nor a file of the user's with a name merely like theirs. Errors are
// ignored: a leftover that cannot be removed harms nothing.
void RemoveStaleTempFiles(const fs::path& target) {
    const std::string prefix = TempNamePrefix(target);
    std::error_code error;
    fs::directory_iterator it(FolderOf(target), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        if (IsTempNameOf(it->path().filename().string(), prefix) &&
            it->is_regular_file(statusError) && !it->is_symlink(statusError)) {
            fs::remove(it->path(), statusError);
        }
    }
}

int WriteAll(int fd, std::string_view bytes, const WriteFunction& write) {
    while (!bytes.empty()) {
        const long written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Starts the writing out to the disk of what a long save has written, every
// MiB, without waiting for it, so that the disk works while the rest is made
// and the sync at the end waits for little more than the last piece.
// Only a start: the sync still decides that the bytes are on the disk, and a
// start that fails (a file system without it) changes nothing.
class EarlyWriteOut {
public:
    explicit EarlyWriteOut(int fd) : m_fd(fd) {}

    void Wrote(std::size_t bytes) {
        m_written += bytes;
        if (m_written - m_started >= kPieceBytes) {
#if defined(SYNC_FILE_RANGE_WRITE)
            ::sync_file_range(m_fd, static_cast<off_t>(m_started),
                              static_cast<off_t>(m_written - m_started), SYNC_FILE_RANGE_WRITE);
#endif
            m_started = m_written;
        }
    }

private:
    static constexpr std::uint64_t kPieceBytes = std::uint64_t{1} << 20;

    int m_fd;
    std::uint64_t m_written = 0; // bytes written from the start of the file
    std::uint64_t m_started = 0; // bytes whose writing out has been started
};

void SyncFolder(const fs::path& file, const SyncFunction& sync) {
    const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // The rename is done; a folder that cannot be synced is not worth an error.
        sync(fd);
        ::close(fd);
    }
}

long PlainWrite(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int PlainSync(int fd) {
    return ::fsync(fd);
}

// How WriteWithRules treats what is at the path.
struct SaveRules {
    const mode_t* mode =
        nullptr; // the file's permission bits; when null an existing file keeps its own
    bool modeOnlyWhenNew = false; // `mode` only for a file that is not there yet
    bool refuseLink = false;      // a link at the path refuses the save rather than being followed
    bool neverReplace = false;    // anything at the path stops the save, which then returns false
};

bool WriteWithRules(const fs::path& path, const BytesProducer& produce, const WriteFunction& write,
                    const SyncFunction& sync, const SaveRules& rules);

void WriteWithMode(const fs::path& path, const BytesProducer& produce, const WriteFunction& write,
                   const SyncFunction& sync, const mode_t* mode, bool modeOnlyWhenNew = false) {
    WriteWithRules(path, produce, write, sync, {mode, modeOnlyWhenNew});
}

// Gives the temporary file the name `target` unless something is there
// already: returns false, nothing renamed, when there is. A file system that
// cannot rename that way gets a second name for the file, then loses the
// first, which comes to the same.
bool RenameWithoutReplacing(const fs::path& temp, const fs::path& target) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(temp.c_str(), target.c_str()) == 0) {
            ::unlink(temp.c_str());
            return true;
        }
    }
    return false;
}

BytesProducer WholeBytes(std::string_view bytes) {
    return [bytes](const BytesSink& put) { put(bytes); };
}

} // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    WriteFileAtomically(path, bytes, &PlainWrite, &PlainSync);
}

void WriteFileAtomically(const fs::path& path, const BytesProducer& produce) {
    WriteWithMode(path, produce, &PlainWrite, &PlainSync, nullptr);
}

void WriteFileAtomically(const fs::path& path, const BytesProducer& produce,
                         const WriteFunction& write) {
    WriteWithMode(path, produce, write, &PlainSync, nullptr);
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes, const WriteFunction& write) {
    WriteFileAtomically(path, bytes, write, &PlainSync);
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes, const WriteFunction& write,
                         const SyncFunction& sync) {
    WriteWithMode(path, WholeBytes(bytes), write, sync, nullptr);
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes, fs::perms mode) {
    const auto bits = static_cast<mode_t>(mode & fs::perms::mask);
    WriteWithMode(path, WholeBytes(bytes), &PlainWrite, &PlainSync, &bits);
}

void WriteFileAtomically(const fs::path& path, const BytesProducer& produce,
                         std::optional<fs::perms> newFileMode) {
    mode_t bits = 0;
    if (newFileMode.has_value()) {
        bits = static_cast<mode_t>(*newFileMode & fs::perms::mask);
    }
    WriteWithMode(path, produce, &PlainWrite, &PlainSync, newFileMode.has_value() ? &bits : nullptr,
                  true);
}

void WriteFileAtomically(const fs::path& path, const BytesProducer& produce,
                         std::optional<fs::perms> newFileMode, LinkAtPath link) {
    mode_t bits = 0;
    if (newFileMode.has_value()) {
        bits = static_cast<mode_t>(*newFileMode & fs::perms::mask);
    }
    SaveRules rules;
    rules.mode = newFileMode.has_value() ? &bits : nullptr;
    rules.modeOnlyWhenNew = true;
    rules.refuseLink = link == LinkAtPath::Refuse;
    WriteWithRules(path, produce, &PlainWrite, &PlainSync, rules);
}

bool WriteNewFileAtomically(const fs::path& path, std::string_view bytes, fs::perms mode) {
    const auto bits = static_cast<mode_t>(mode & fs::perms::mask);
    SaveRules rules;
    rules.mode = &bits;
    rules.refuseLink = true;
    rules.neverReplace = true;
    return WriteWithRules(path, WholeBytes(bytes), &PlainWrite, &PlainSync, rules);
}

namespace {

bool WriteWithRules(const fs::path& path, const BytesProducer& produce, const WriteFunction& write,
                    const SyncFunction& sync, const SaveRules& rules) {
    fs::path target = path;
    std::error_code ec;
    struct stat old {};
    bool exists = false;
    if (rules.refuseLink || rules.neverReplace) {
        // What is at the path itself, a link not followed.
        exists = ::lstat(target.c_str(), &old) == 0;
        if (exists && rules.neverReplace) {
            return false;
        }
        if (exists && S_ISLNK(old.st_mode)) {
            throw GaragionaError(LinkRefusalText(path));
        }
    } else {
        if (fs::is_symlink(target, ec)) {
            const fs::path resolved = fs::canonical(target, ec);
            if (!ec) {
                target = resolved;
            }
        }
        exists = ::stat(target.c_str(), &old) == 0;
    }
    const mode_t* mode = rules.mode;
    if (exists && rules.modeOnlyWhenNew) {
        mode = nullptr;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        ThrowWriteError(path, EISDIR);
    }
    if (exists && (old.st_mode & S_IWUSR) == 0) {
        ThrowWriteError(path, EACCES);
    }

    TempFile temp(target);
    if (temp.Fd() < 0) {
        ThrowWriteError(path, temp.OpenError());
    }
    if (mode != nullptr && ::fchmod(temp.Fd(), *mode) != 0) {
        ThrowWriteError(path, errno);
    }
    if (mode == nullptr && exists && ::fchmod(temp.Fd(), old.st_mode & 07777) != 0) {
        ThrowWriteError(path, errno);
    }
    EarlyWriteOut writeOut(temp.Fd());
    produce([&](std::string_view piece) {
        if (const int error = WriteAll(temp.Fd(), piece, write); error != 0) {
            ThrowWriteError(path, error);
        }
        writeOut.Wrote(piece.size());
    });
    // The bytes must be on the disk before the name points at them: after a
    // crash the file is then either the old one or the new one, whole.
    if (sync(temp.Fd()) != 0) {
        ThrowWriteError(path, errno);
    }
    if (const int error = temp.Close(); error != 0) {
        ThrowWriteError(path, error);
    }
    if (rules.neverReplace) {
        if (!RenameWithoutReplacing(temp.Path(), target)) {
            if (errno == EEXIST) {
                return false; // made meanwhile: the temporary file goes
            }
            ThrowWriteError(path, errno);
        }
    } else if (::rename(temp.Path().c_str(), target.c_str()) != 0) {
        // A rename replaces a link put at the path meanwhile, never what it points to.
        ThrowWriteError(path, errno);
    }
    temp.Commit();
    SyncFolder(target, sync);
    RemoveStaleTempFiles(target);
    return true;
}

} // namespace
