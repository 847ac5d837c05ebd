#include "datafile/whole_file.h"

#include "datafile/data_file_open.h"
#include "datafile/full_file_name.h"
#include "datafile/system_error_text.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowReadError(const std::filesystem::path& path, const std::string& cause) {
    throw GaragionaError("Errore durante la lettura di " + FullFileName(path) + ": " + cause + ".");
}

// "64 MiB" for a limit of whole MiB, otherwise the bytes.
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                             : std::to_string(bytes) + " byte";
}

[[noreturn]] void ThrowTooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    ThrowReadError(path, "il file è più grande di " + SizeText(maxBytes) +
                             ", il massimo che si può leggere");
}

// The next bytes of the file into `buffer`, at most `size`; 0 at its end.
// A read cut short by a signal is made again.
std::size_t ReadSome(const ReadFunction& read, int fd, char* buffer, std::size_t size,
                     const std::filesystem::path& path) {
    for (;;) {
        const long got = read ? read(fd, buffer, size) : ::read(fd, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            ThrowReadError(path, SystemErrorText(errno));
        }
    }
}

// The bytes of the open file, read to its end. The room is the size fstat
// gave and one byte more, so that the end is seen without growing; a file
// that has grown since (or tells no size, as those of /proc) gets twice the
// room each time, never more than one byte beyond the limit.
std::string ReadToEnd(int fd, std::size_t expected, std::size_t maxBytes, const ReadFunction& read,
                      const std::filesystem::path& path) {
    constexpr std::size_t kLeastRoom = 4096;
    const std::size_t bound = maxBytes == kAnyFileSize ? maxBytes : maxBytes + 1;
    std::string bytes;
    bytes.resize(std::min(std::max(expected + 1, kLeastRoom), bound));
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > maxBytes) {
                ThrowTooLarge(path, maxBytes);
            }
            bytes.resize(used > bound / 2 ? bound : 2 * used);
        }
        const std::size_t got = ReadSome(read, fd, bytes.data() + used, bytes.size() - used, path);
        if (got == 0) {
            break;
        }
        used += got;
    }
    if (used > maxBytes) {
        ThrowTooLarge(path, maxBytes);
    }
    bytes.resize(used);
    return bytes;
}

} // namespace

std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                          const ReadFunction& read) {
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        ThrowReadError(path, SystemErrorText(errno));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        ThrowReadError(path, SystemErrorText(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        ThrowReadError(path, SystemErrorText(EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        ThrowReadError(path, "non è un file ma un dispositivo, una pipe o un socket");
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        ThrowTooLarge(path, maxBytes);
    }
    try {
        return ReadToEnd(fd.Get(), static_cast<std::size_t>(size), maxBytes, read, path);
    } catch (const std::bad_alloc&) {
        ThrowReadError(path, "memoria insufficiente");
    } catch (const std::length_error&) { // more than a string can hold
        ThrowReadError(path, "memoria insufficiente");
    }
}
