#pragma once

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
            const char b = m_bytes[from];
            if (b == ';' || b == '"' || b == '\r' || b == '\n') {
                return from;
            }
        }
        return m_bytes.size();
    }

private:
    std::string_view m_bytes;
};
