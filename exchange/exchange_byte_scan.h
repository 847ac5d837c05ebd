#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The bits of the bytes that end or open a field of an exchange file (';',
// the quote, CR and LF) among the `count` bytes at `bytes`, count at most 64:
// bit i set when byte i is one of them.
std::uint64_t ExchangeFieldByteMask(const char* bytes, std::size_t count);

// Finds those bytes in the bytes of an exchange file, going forward. They are
// looked for 64 bytes at a time and kept as one mask, so that the next one is
// found in a few steps, however short the fields, rather than with a search
// for each field.
class ExchangeByteScan {
public:
    static constexpr std::size_t kBlockBytes = 64;

    explicit ExchangeByteScan(std::string_view bytes) : m_bytes(bytes) {}

    // The position of the first ';', quote, CR or LF at or after `from`, or
    // the size of the bytes when there is none.
    std::size_t Next(std::size_t from) {
        for (;;) {
            if (from >= m_blockStart && from < m_blockEnd) {
                const std::uint64_t rest = m_mask >> (from - m_blockStart);
                if (rest != 0) {
                    return from + static_cast<std::size_t>(std::countr_zero(rest));
                }
                from = m_blockEnd;
            }
            if (from >= m_bytes.size()) {
                return m_bytes.size();
            }
            m_blockStart = from;
            m_blockEnd = from + std::min(kBlockBytes, m_bytes.size() - from);
            m_mask = ExchangeFieldByteMask(m_bytes.data() + from, m_blockEnd - from);
        }
    }

private:
    std::string_view m_bytes;
    // The bytes from m_blockStart to m_blockEnd have been looked at; m_mask
    // has the bits of those that are found, bit 0 for m_blockStart.
    std::size_t m_blockStart = 0;
    std::size_t m_blockEnd = 0;
    std::uint64_t m_mask = 0;
};
