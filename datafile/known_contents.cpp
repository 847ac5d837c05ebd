#include "datafile/known_contents.h"

#include "datafile/data_file_open.h"
#include "datafile/full_file_name.h"
#include "datafile/system_error_text.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr long long kNanosPerSecond = 1'000'000'000;
// The tick of a file system that keeps whole seconds: FAT keeps even ones.
constexpr long long kWholeSecondsTick = 2 * kNanosPerSecond;
// When the system does not say how often its coarse clock moves.
constexpr long long kDefaultTick = kNanosPerSecond / 100;
constexpr std::size_t kReadPiece = std::size_t{1} << 16;

long long Nanos(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * kNanosPerSecond + time.tv_nsec;
}

timespec RealTime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// How often the clock that stamps files moves: the system's coarse clock.
long long FileClockTick() {
    timespec resolution{};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &resolution) != 0 || Nanos(resolution) <= 0) {
        return kDefaultTick;
    }
    return Nanos(resolution);
}

std::uint32_t Checksum(std::uint32_t crc, const char* bytes, std::size_t size) {
    uLong value = crc;
    while (size > 0) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(size, 1U << 30));
        value = ::crc32(value, reinterpret_cast<const Bytef*>(bytes), piece);
        bytes += piece;
        size -= piece;
    }
    return static_cast<std::uint32_t>(value);
}

// The rest of the open file `fd` of `size` bytes, or of any other size it
// has come to; false (errno set) when a read fails or no memory is left for
// the bytes.
bool ReadRest(int fd, std::uint64_t size, std::string& bytes) {
    try {
        bytes.resize(static_cast<std::size_t>(size) + 1); // the last byte tells the end
        std::size_t used = 0;
        for (;;) {
            if (used == bytes.size()) {
                bytes.resize(bytes.size() + std::max(kReadPiece, bytes.size()));
            }
            const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                return false;
            }
            if (got == 0) {
                break;
            }
            used += static_cast<std::size_t>(got);
        }
        bytes.resize(used);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return false;
    }
    return true;
}

} // namespace

struct KnownContents::ReadNotes {
    bool stamped = false;
    Stamp stamp;
    timespec takenAt{};
    std::uint64_t checked = 0; // the bytes from the start that the checksum covers
    std::uint32_t crc = 0;
};

KnownContents::Stamp KnownContents::StampOf(const struct stat& info) {
    Stamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    return stamp;
}

bool KnownContents::Same(const Stamp& a, const Stamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           Nanos(a.modified) == Nanos(b.modified) && Nanos(a.changed) == Nanos(b.changed);
}

// A later change gets a time at least one tick after `takenAt`'s tick, so it
// shows in the times unless the file's last change was within a tick of it.
// Times ahead of the clock are never sure.
bool KnownContents::Sure(const Stamp& stamp, const timespec& takenAt) {
    const long long last = std::max(Nanos(stamp.modified), Nanos(stamp.changed));
    const bool wholeSeconds = stamp.modified.tv_nsec == 0 && stamp.changed.tv_nsec == 0;
    const long long tick = wholeSeconds ? kWholeSecondsTick : FileClockTick();
    return Nanos(takenAt) - last > tick;
}

void KnownContents::Forget() {
    m_what = What::Nothing;
    m_crc.reset();
    m_sure = false;
    m_reading.reset();
}

ReadFunction KnownContents::Reading(const ReadFunction& read) {
    auto notes = std::make_shared<ReadNotes>();
    m_reading = notes;
    return [notes, read](int fd, char* buffer, std::size_t size) -> long {
        if (!notes->stamped) {
            const timespec takenAt = RealTime();
            struct stat info {};
            if (::fstat(fd, &info) == 0) {
                notes->stamped = true;
                notes->stamp = StampOf(info);
                notes->takenAt = takenAt;
            }
        }
        // The place of the read tells whether these bytes follow those the
        // checksum covers: a damaged file is read again from its start to
        // keep its copy.
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        const long got = read ? read(fd, buffer, size) : ::read(fd, buffer, size);
        if (got > 0 && at >= 0) {
            const auto from = static_cast<std::uint64_t>(at);
            const std::uint64_t to = from + static_cast<std::uint64_t>(got);
            if (from <= notes->checked && to > notes->checked) {
                notes->crc = Checksum(notes->crc, buffer + (notes->checked - from),
                                      static_cast<std::size_t>(to - notes->checked));
                notes->checked = to;
            }
        }
        return got;
    };
}

void KnownContents::ReadOver(const fs::path& path) {
    const std::shared_ptr<ReadNotes> notes = std::move(m_reading);
    Forget();
    if (notes != nullptr && notes->stamped) {
        m_what = What::File;
        m_stamp = notes->stamp;
        m_sure = Sure(m_stamp, notes->takenAt);
        if (notes->checked == static_cast<std::uint64_t>(m_stamp.size)) {
            m_crc = notes->crc;
        }
        return;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
        m_what = What::NoFile;
    }
}

void KnownContents::Holds(const fs::path& path, std::string_view bytes) {
    const timespec takenAt = RealTime();
    struct stat info {};
    Forget();
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    m_what = What::File;
    m_stamp = StampOf(info);
    m_sure = Sure(m_stamp, takenAt);
    m_crc = Checksum(0, bytes.data(), bytes.size());
}

KnownContents::Finding KnownContents::Check(const fs::path& path, bool wantBytes) {
    Finding found;
    if (m_what == What::Nothing && !wantBytes) {
        return found;
    }
    const timespec takenAt = RealTime();
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return found;
    }
    const Stamp now = StampOf(info);
    const bool same = m_what == What::File && Same(now, m_stamp);
    if (same && m_sure && !wantBytes) {
        return found;
    }
    const bool stampChanged = m_what == What::NoFile || (m_what == What::File && !same);
    if (!ReadRest(fd.Get(), static_cast<std::uint64_t>(info.st_size), found.bytes)) {
        if (stampChanged) {
            throw GaragionaError("Il file " + FullFileName(path) +
                                 " è stato cambiato da un altro programma, e non è stato "
                                 "possibile leggerlo per conservarne la versione trovata: " +
                                 SystemErrorText(errno) + ".");
        }
        found.bytes.clear();
        return found;
    }
    found.read = true;
    if (m_what == What::NoFile) {
        found.changed = true;
    } else if (m_what == What::File) {
        found.changed = m_crc.has_value()
                            ? found.bytes.size() != static_cast<std::uint64_t>(m_stamp.size) ||
                                  Checksum(0, found.bytes.data(), found.bytes.size()) != *m_crc
                            : !same;
    }
    if (!found.changed && m_what == What::File) {
        m_stamp = now;
        m_sure = Sure(now, takenAt);
    }
    return found;
}
