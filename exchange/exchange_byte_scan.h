#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Finds the bytes that end or open a field of an exchange file (';', the
// quote, CR and LF) in the bytes of the file.
class ExchangeByteScan {
public:
    explicit ExchangeByteScan(std::string_view bytes) : m_bytes(bytes) {}

    // The position of the first ';', quote, CR or LF at or after `from`, or
    // the size of the bytes when there is none.
    std::size_t Next(std::size_t from) const {
        for (; from < m_bytes.size(); ++from) {
            if (kEndsField[static_cast<unsigned char>(m_bytes[from])]) {
                return from;
            }
        }
        return m_bytes.size();
    }

private:
    // One look-up a byte instead of four comparisons: the scan runs over
    // every byte of the file.
    static constexpr std::array<bool, 256> kEndsField = [] {
        std::array<bool, 256> ends{};
        for (const unsigned char b : {';', '"', '\r', '\n'}) {
            ends[b] = true;
        }
        return ends;
    }();

    std::string_view m_bytes;
};
