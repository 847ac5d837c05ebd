#pragma once

#include <cstddef>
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
