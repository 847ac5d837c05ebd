#include "exchange/exchange_file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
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
int ReadToEnd(int fd, FileByteBlock& bytes) {
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.Capacity()) {
            FileByteBlock larger(bytes.Capacity() + std::max(bytes.Capacity(), kReadPiece),
                                 FileByteBlock::Source::Mapped);
            std::memcpy(larger.Data(), bytes.Data(), used);
            bytes = std::move(larger);
        }
        const ssize_t got = ::read(fd, bytes.Data() + used, bytes.Capacity() - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            bytes.SetSize(used);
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
        const auto size = static_cast<std::uint64_t>(info.st_size);
        if (size >= std::numeric_limits<std::size_t>::max() / 2) {
            throw std::bad_alloc();
        }
        // An exchange file is read once by a process: mapped memory.
        result.bytes =
            FileByteBlock(static_cast<std::size_t>(size) + 1, FileByteBlock::Source::Mapped);
        result.error = ReadToEnd(fd.Get(), result.bytes);
        result.status = result.error == 0 ? Status::Read : Status::ReadError;
    } catch (const std::bad_alloc&) {
        result.status = Status::OutOfMemory;
    }
    if (result.status != Status::Read) {
        result.bytes = FileByteBlock();
    }
    return result;
}
