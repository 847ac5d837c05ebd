#include "records/file_byte_block.h"

#include <new>
#include <sys/mman.h>
#include <utility>

FileByteBlock::FileByteBlock(std::size_t capacity, Source source) : m_capacity(capacity) {
    if (capacity == 0) {
        return;
    }
    if (source == Source::Heap && capacity <= kHeapUpTo) {
        m_heap = std::make_unique_for_overwrite<char[]>(capacity);
        m_data = m_heap.get();
        return;
    }
    void* block = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED) {
        m_capacity = 0;
        throw std::bad_alloc();
    }
    m_data = static_cast<char*>(block);
}

FileByteBlock::FileByteBlock(FileByteBlock&& other) noexcept
    : m_heap(std::move(other.m_heap)), m_data(std::exchange(other.m_data, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_size(std::exchange(other.m_size, 0)) {}

FileByteBlock& FileByteBlock::operator=(FileByteBlock&& other) noexcept {
    if (this != &other) {
        FileByteBlock old(std::move(*this));
        m_heap = std::move(other.m_heap);
        m_data = std::exchange(other.m_data, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

FileByteBlock::~FileByteBlock() {
    if (m_data != nullptr && m_heap == nullptr) {
        ::munmap(m_data, m_capacity);
    }
}
