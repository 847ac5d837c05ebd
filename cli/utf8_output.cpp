#include "cli/utf8_output.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The units of a text held as char16_t.
class NativeUnits {
public:
    explicit NativeUnits(std::u16string_view text) : m_text(text) {}
    std::size_t size() const { return m_text.size(); }
    char16_t operator[](std::size_t i) const { return m_text[i]; }

private:
    std::u16string_view m_text;
};

// The units of a text held as UTF-16LE bytes, at any alignment.
class LittleEndianUnits {
public:
    explicit LittleEndianUnits(std::string_view bytes) : m_bytes(bytes) {}
    std::size_t size() const { return m_bytes.size() / 2; }
    char16_t operator[](std::size_t i) const {
        return static_cast<char16_t>(static_cast<unsigned char>(m_bytes[2 * i]) |
                                     static_cast<unsigned char>(m_bytes[2 * i + 1]) << 8);
    }

private:
    std::string_view m_bytes;
};

// The errno of a failed call, or EIO when the call left none.
int FailureErrno() {
    return errno != 0 ? errno : EIO;
}

} // namespace

void Utf8Output::AsciiInPieces(std::string_view bytes) {
    while (!bytes.empty()) {
        // Reached when the bytes do not fit the free space. With 100 bytes held and 70000 to add,
        // the 100 are drained, 65536 are copied and drained, and the last 4464 stay in the buffer.
        Reserve(std::min(bytes.size(), kSize));
        const std::size_t n = std::min(bytes.size(), kSize - m_used);
        std::memcpy(m_buffer.data() + m_used, bytes.data(), n);
        m_used += n;
        bytes.remove_prefix(n);
    }
}

void Utf8Output::Escaped(std::u16string_view text) {
    EscapedUnits(NativeUnits(text));
}

void Utf8Output::EscapedUtf16Le(std::string_view bytes) {
    EscapedUnits(LittleEndianUnits(bytes));
}

template <typename Units> void Utf8Output::EscapedUnits(const Units& text) {
    // Room is made for a stretch of units at a time (four bytes each at most,
    // and four for a surrogate pair that ends past the stretch), not for each
    // unit: this loop runs over every unit of every text that dump prints.
    constexpr std::size_t kStretch = kSize / 4 - 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.size(), i + kStretch);
        Reserve(4 * (end - i) + 4);
        while (i < end) {
            // A run of printable ASCII, the most of every text, goes as it is.
            std::size_t used = m_used;
            for (char16_t c; i < end && (c = text[i]) >= 0x20 && c < 0x80 && c != u'\\'; ++i) {
                m_buffer[used++] = static_cast<char>(c);
            }
            m_used = used;
            if (i == end) {
                break;
            }
            switch (text[i]) {
            case u'\\':
                Put('\\');
                Put('\\');
                break;
            case u'\t':
                Put('\\');
                Put('t');
                break;
            case u'\n':
                Put('\\');
                Put('n');
                break;
            case u'\r':
                Put('\\');
                Put('r');
                break;
            default:
                i += Encode(text, i);
                continue;
            }
            ++i;
        }
    }
}

void Utf8Output::WithLfLineEnds(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        Reserve(4);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            continue;
        }
        i += Encode(NativeUnits(text), i);
    }
}

template <typename Units> std::size_t Utf8Output::Encode(const Units& text, std::size_t i) {
    std::uint32_t cp = text[i];
    std::size_t used = 1;
    if (cp < 0x80) {
        Put(static_cast<char>(cp));
        return used;
    }
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
        used = 2;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
        cp = 0xFFFD;
    }
    if (cp < 0x800) {
        Put(static_cast<char>(0xC0 | (cp >> 6)));
        Put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        Put(static_cast<char>(0xE0 | (cp >> 12)));
        Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        Put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        Put(static_cast<char>(0xF0 | (cp >> 18)));
        Put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        Put(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return used;
}

void Utf8Output::Drain() {
    errno = 0;
    if (std::fwrite(m_buffer.data(), 1, m_used, m_stream) != m_used && m_error == 0) {
        m_error = FailureErrno();
    }
    m_used = 0;
}

bool Utf8Output::Finish() {
    Drain();
    errno = 0;
    if (std::fflush(m_stream) != 0 && m_error == 0) {
        m_error = FailureErrno();
    }
    return m_error == 0;
}
