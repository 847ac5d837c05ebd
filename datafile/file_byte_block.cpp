#include "datafile/file_byte_block.h"

#include <cstring>
#include <limits>
#include <new>
#include <sys/mman.h>
#include <utility>

FileByteBlock::FileByteBlock(std::size_t capacity) : m_capacity(capacity) {
    if (capacity == 0) {
        return;
    }
    void* block =
        ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        m_capacity = 0;
        throw std::bad_alloc();
    }
    m_data = static_cast<char*>(block);
    // Large pages where the system gives them: on a virtual machine a miss of
    // the address translation costs as much as reading the bytes, and 2 MiB
    // pages take 512 times fewer of them than 4 KiB pages, both when the file
    // is read in and when its bytes are gone through. The pages are then made
    // present in one call. Either advice may be refused (an older kernel, no
    // large pages): the read then fills the pages as it goes, as before.
    ::madvise(block, capacity, MADV_HUGEPAGE);
    ::madvise(block, capacity, MADV_POPULATE_WRITE);
}

FileByteBlock::FileByteBlock(FileByteBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_capacity(std::exchange(other.m_capacity, 0)),
      m_size(std::exchange(other.m_size, 0)) {}

FileByteBlock& FileByteBlock::operator=(FileByteBlock&& other) noexcept {
    if (this != &other) {
        FileByteBlock old(std::move(*this));
        m_data = std::exchange(other.m_data, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

FileByteBlock::~FileByteBlock() {
    if (m_data != nullptr) {
        ::munmap(m_data, m_capacity);
    }
}

FileByteBlock ReadFileToEnd(std::uint64_t expected, const BlockReadFunction& read) {
    if (expected >= std::numeric_limits<std::size_t>::max() / 2) {
        throw std::bad_alloc();
    }
    FileByteBlock bytes(static_cast<std::size_t>(expected) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.Capacity()) {
            FileByteBlock larger(2 * bytes.Capacity());
            std::memcpy(larger.Data(), bytes.Data(), used);
            bytes = std::move(larger);
        }
        const std::size_t got = read(bytes.Data() + used, bytes.Capacity() - used);
        if (got == 0) {
            bytes.SetSize(used);
            return bytes;
        }
        used += got;
    }
}
