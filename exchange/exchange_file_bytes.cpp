#include "exchange/exchange_file_bytes.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ReadDescriptor {
public:
    explicit ReadDescriptor(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    // A copy would close the same descriptor twice.
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    ~ReadDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// A read that failed, with its errno.
struct ReadErrno {
    int error;
};

// The next bytes of the file, at most `size`; 0 at its end.
std::size_t ReadSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // EINTR means a signal came before any byte was read, so the same read is simply repeated.
        if (errno != EINTR) {
            throw ReadErrno{errno};
        }
    }
}

// The whole file, read into room for the `expected` bytes `fstat` gave and
// one more, so that its end is seen without growing; a file that has grown
// since gets twice the room. Throws ReadErrno, or std::bad_alloc when there
// is no memory for it.
std::string ReadToEnd(int fd, std::uint64_t expected) {
    if (expected >= std::string().max_size() / 2) {
        throw std::bad_alloc();
    }
    std::string bytes(static_cast<std::size_t>(expected) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            bytes.resize(2 * bytes.size());
        }
        const std::size_t got = ReadSome(fd, bytes.data() + used, bytes.size() - used);
        if (got == 0) {
            bytes.resize(used);
            return bytes;
        }
        used += got;
    }
}

} // namespace

ExchangeFileBytes ReadExchangeFileBytes(const std::filesystem::path& path) {
    using Status = ExchangeFileBytes::Status;
    ExchangeFileBytes result;
    const ReadDescriptor fd(path);
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) {
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = Status::NotAFile;
        return result;
    }
    try {
        result.bytes = ReadToEnd(fd.Get(), static_cast<std::uint64_t>(info.st_size));
        result.status = Status::Read;
    } catch (const ReadErrno& failure) {
        result.status = Status::ReadError;
        result.error = failure.error;
    } catch (const std::bad_alloc&) {
        result.status = Status::OutOfMemory;
    }
    return result;
}
