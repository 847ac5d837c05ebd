#include "exchange/exchange_file_bytes.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadPiece = 1 << 16;

class ReadDescriptor {
public:
    explicit ReadDescriptor(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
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

// Reads to the end into `bytes`, which starts with room for the size the file
// had when it was opened; it grows when the file has grown since. Returns 0,
// or the errno of the read that failed.
int ReadToEnd(int fd, std::string& bytes) {
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            bytes.resize(bytes.size() + kReadPiece);
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            bytes.resize(used);
            return 0;
        }
        used += static_cast<std::size_t>(got);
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
        // One byte more than the size, so that the end is seen without growing.
        result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        result.error = ReadToEnd(fd.Get(), result.bytes);
        result.status = result.error == 0 ? Status::Read : Status::ReadError;
    } catch (const std::bad_alloc&) {
        result.status = Status::OutOfMemory;
    } catch (const std::length_error&) { // larger than a string can be
        result.status = Status::OutOfMemory;
    }
    if (result.status != Status::Read) {
        std::string().swap(result.bytes);
    }
    return result;
}
