#pragma once

#include "records/rec_sx.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

// The entries of one category of a vehicle, in list order, held by value in
// one block of memory: 16 bytes for the array and 24 for each entry besides
// its texts' block, where an array of owned pointers took 24 bytes and 8 + 32
// for each entry (the pointer, then the entry's own block).
//
// Every category ends with a blank entry, so that most categories of a
// register hold nothing else. An entry whose five texts are all empty,
// appended to an array that is empty and holds no memory, takes none: the
// entry is implied. Read through a const array it is a blank entry like
// any other; the first access that could change it (any non-const access to
// the elements, reserve, insert) makes it for real.
class EntryArray {
public:
    using value_type = CRecSx;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = CRecSx&;
    using const_reference = const CRecSx&;
    using iterator = CRecSx*;
    using const_iterator = const CRecSx*;

    EntryArray() = default;
    EntryArray(const EntryArray& other) : m_size(other.m_size) {
        if (other.m_data == nullptr || other.m_size == 0) {
            return; // empty, or the implied blank entry: no memory either way
        }
        Holder fresh(other.m_size);
        for (; fresh.made < other.m_size; ++fresh.made) {
            std::construct_at(fresh.data + fresh.made, other.m_data[fresh.made]);
        }
        m_data = fresh.Release();
        m_capacity = m_size;
    }
    EntryArray(EntryArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    EntryArray& operator=(const EntryArray& other) {
        if (this != &other) {
            EntryArray copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    EntryArray& operator=(EntryArray&& other) noexcept {
        if (this != &other) {
            Free();
            m_data = std::exchange(other.m_data, nullptr);
            m_size = std::exchange(other.m_size, 0);
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }
    ~EntryArray() { Free(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_capacity; }
    // As for a std::vector of entries; more than kMaxCount entries do not fit
    // (std::length_error).
    static constexpr std::size_t max_size() {
        return static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) /
               sizeof(CRecSx);
    }
    static constexpr std::size_t kMaxCount = std::numeric_limits<std::uint32_t>::max();
    // True when the array keeps no block: it is empty, or its only entry is
    // the implied blank one.
    bool HoldsNoMemory() const { return m_data == nullptr; }

    const_iterator begin() const { return m_data != nullptr ? m_data : ImpliedOrNone(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator end() const { return begin() + m_size; }
    iterator begin() {
        MakeReal();
        return m_data;
    }
    iterator end() { return begin() + m_size; }

    const CRecSx& operator[](std::size_t i) const { return begin()[i]; }
    CRecSx& operator[](std::size_t i) { return begin()[i]; }
    const CRecSx& front() const { return *begin(); }
    CRecSx& front() { return *begin(); }
    const CRecSx& back() const { return begin()[m_size - 1]; }
    CRecSx& back() { return begin()[m_size - 1]; }

    // Room for `count` entries, so that appending up to there moves nothing.
    void reserve(std::size_t count) {
        MakeReal();
        if (count > m_capacity) {
            Reallocate(count);
        }
    }

    // Appends a blank entry.
    void emplace_back() { push_back(CRecSx()); }
    void push_back(const CRecSx& entry) {
        if (Implies(entry)) {
            m_size = 1;
            return;
        }
        if (Aliases(entry)) {
            CRecSx copy(entry); // the entry may move when the array grows
            Append(std::move(copy));
            return;
        }
        Append(CRecSx(entry));
    }
    void push_back(CRecSx&& entry) {
        if (Implies(entry)) {
            m_size = 1;
            return;
        }
        if (Aliases(entry)) {
            CRecSx moved(std::move(entry));
            Append(std::move(moved));
            return;
        }
        Append(std::move(entry));
    }

    // Inserts `entry` before `at`; gives the inserted entry.
    iterator insert(const_iterator at, CRecSx entry) {
        const auto index = static_cast<std::size_t>(at - cbegin());
        Append(std::move(entry));
        std::rotate(m_data + index, m_data + m_size - 1, m_data + m_size);
        return m_data + index;
    }

    iterator erase(const_iterator at) { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        const auto from = static_cast<std::size_t>(first - cbegin());
        const auto to = static_cast<std::size_t>(last - cbegin());
        if (m_data == nullptr) {
            m_size -= static_cast<std::uint32_t>(to - from); // the implied entry
            return nullptr;
        }
        std::move(m_data + to, m_data + m_size, m_data + from);
        const std::size_t left = m_size - (to - from);
        std::destroy(m_data + left, m_data + m_size);
        m_size = static_cast<std::uint32_t>(left);
        return m_data + from;
    }

    void pop_back() { erase(cbegin() + m_size - 1); }

    void clear() {
        if (m_data != nullptr) {
            std::destroy(m_data, m_data + m_size);
        }
        m_size = 0;
    }

private:
    static_assert(std::is_nothrow_move_constructible_v<CRecSx>);
    static_assert(std::is_nothrow_move_assignable_v<CRecSx>);

    // Memory for `count` entries, made from index 0 up to `made`; freed with
    // what was made unless released.
    struct Holder {
        explicit Holder(std::size_t count)
            : data(std::allocator<CRecSx>().allocate(count)), capacity(count) {}
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder() {
            if (data != nullptr) {
                std::destroy(data, data + made);
                std::allocator<CRecSx>().deallocate(data, capacity);
            }
        }
        CRecSx* Release() { return std::exchange(data, nullptr); }

        CRecSx* data;
        std::size_t capacity;
        std::size_t made = 0;
    };

    // The one blank entry every implied entry reads as. Const, so no array
    // can change it.
    static const CRecSx* ImpliedOrNone() {
        static const CRecSx blank;
        return &blank;
    }

    // True when `entry`, appended now, is the implied one.
    bool Implies(const CRecSx& entry) const {
        return m_data == nullptr && m_size == 0 && entry.m_text.AllEmpty();
    }

    bool Aliases(const CRecSx& entry) const {
        return m_data != nullptr && &entry >= m_data && &entry < m_data + m_size;
    }

    void MakeReal() {
        if (m_data == nullptr && m_size == 1) {
            Holder fresh(1);
            std::construct_at(fresh.data);
            m_data = fresh.Release();
            m_capacity = 1;
        }
    }

    CRecSx& Append(CRecSx&& entry) {
        MakeReal();
        if (m_size == m_capacity) {
            if (m_capacity == kMaxCount) {
                throw std::length_error("EntryArray: too many entries");
            }
            // Doubling, from 2: a category of one entry takes it and the
            // trailing blank one; the reader and the lists reserve what they
            // need for more.
            const std::size_t grown = std::max<std::size_t>(2, std::size_t{m_capacity} * 2);
            Reallocate(std::min(grown, kMaxCount));
        }
        CRecSx* made = std::construct_at(m_data + m_size, std::move(entry));
        ++m_size;
        return *made;
    }

    void Reallocate(std::size_t count) {
        if (count > kMaxCount) {
            throw std::length_error("EntryArray: too many entries");
        }
        Holder fresh(count);
        for (std::size_t i = 0; i < m_size; ++i) {
            std::construct_at(fresh.data + i, std::move(m_data[i]));
        }
        const std::uint32_t size = m_size;
        Free();
        m_data = fresh.Release();
        m_size = size;
        m_capacity = static_cast<std::uint32_t>(count);
    }

    void Free() noexcept {
        if (m_data != nullptr) {
            std::destroy(m_data, m_data + m_size);
            std::allocator<CRecSx>().deallocate(m_data, m_capacity);
        }
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

    CRecSx* m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
};
