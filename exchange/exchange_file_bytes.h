#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

// A block of memory for the bytes of a file, mapped in one piece with its
// pages made present up front: one system call instead of a page fault for
// every 4 KiB the read fills, and no zero fill of its own before the read
// overwrites it. Moves, never copies.
class FileByteBlock {
public:
    FileByteBlock() = default;
    // Room for `capacity` bytes; throws std::bad_alloc when there is none.
    explicit FileByteBlock(std::size_t capacity);
    FileByteBlock(FileByteBlock&& other) noexcept;
    FileByteBlock& operator=(FileByteBlock&& other) noexcept;
    FileByteBlock(const FileByteBlock&) = delete;
    FileByteBlock& operator=(const FileByteBlock&) = delete;
    ~FileByteBlock();

    char* Data() { return m_data; }
    std::size_t Capacity() const { return m_capacity; }
    // The first `size` bytes are the file's, size <= Capacity().
    void SetSize(std::size_t size) { m_size = size; }
    std::string_view View() const { return {m_data, m_size}; }

private:
    char* m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

// The bytes of an exchange file read whole, or why they could not be. A file
// that could not be read to its end gives no bytes at all, so that the import
// never rebuilds a register from part of a file.
struct ExchangeFileBytes {
    enum class Status {
        Read,        // `bytes` holds the whole file
        Missing,     // missing, or it cannot be opened
        NotAFile,    // a folder, a device, a pipe, a socket: refused unread
        ReadError,   // reading failed part way; `error` holds the errno
        OutOfMemory, // the file does not fit in memory
    };
    Status status = Status::Missing;
    FileByteBlock bytes;
    int error = 0;
};

// Opens `path` without waiting (a pipe without a writer would block), refuses
// anything but a regular file, and reads it to its end.
ExchangeFileBytes ReadExchangeFileBytes(const std::filesystem::path& path);
