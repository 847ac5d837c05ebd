#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

// A block of memory for the bytes of a file read once by the process, never
// zero-filled before the read overwrites it: mapped in one piece, in large
// pages where the system gives them, with its pages made present up front,
// one system call instead of a page fault for every page the read fills.
// Moves, never copies.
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

// Brings the next bytes of a file into `buffer`, at most `size` of them, and
// returns how many; 0 at its end. Throws to end the read.
using BlockReadFunction = std::function<std::size_t(char* buffer, std::size_t size)>;

// A whole file read with `read` into a block with room for the `expected`
// bytes `fstat` gave and one more, so that the end is seen without growing; a
// file that has grown since gets a block twice as large. Throws what `read`
// throws, or std::bad_alloc when there is no memory for it.
FileByteBlock ReadFileToEnd(std::uint64_t expected, const BlockReadFunction& read);
