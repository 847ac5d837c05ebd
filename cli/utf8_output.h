#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

// Writes UTF-16 texts to a stream as UTF-8 through a fixed buffer, with no
// allocation for each text. Lone surrogates become U+FFFD, as in ToUtf8.
class Utf8Output {
public:
    explicit Utf8Output(std::FILE* stream) : m_stream(stream) {}
    Utf8Output(const Utf8Output&) = delete;
    Utf8Output& operator=(const Utf8Output&) = delete;

    // ASCII bytes as they are.
    void Ascii(std::string_view bytes) {
        if (bytes.size() <= kSize - m_used) {
            std::memcpy(m_buffer.data() + m_used, bytes.data(), bytes.size());
            m_used += bytes.size();
            return;
        }
        AsciiInPieces(bytes);
    }
    // A text on one output line: backslash, TAB, LF and CR become \\, \t, \n
    // and \r.
    void Escaped(std::u16string_view text);
    // The same for a text given as its UTF-16 bytes, low byte first, two a
    // unit, as the data file holds it; they need no alignment.
    void EscapedUtf16Le(std::string_view bytes);
    // A report text with its CR LF line ends as LF; a lone CR stays.
    void WithLfLineEnds(std::u16string_view text);

    // Writes what the buffer holds and flushes the stream; false when that
    // fails or an earlier write failed.
    bool Finish();
    // The errno of the first write or flush of the stream that failed; 0
    // while none has.
    int Error() const { return m_error; }

private:
    static constexpr std::size_t kSize = 1 << 16;

    void Reserve(std::size_t bytes) {
        if (kSize - m_used < bytes) {
            Drain();
        }
    }
    void Drain();
    void AsciiInPieces(std::string_view bytes);
    void Put(char c) { m_buffer[m_used++] = c; }
    // Escaped for the units of either kind of text (utf8_output.cpp).
    template <typename Units> void EscapedUnits(const Units& text);
    // One UTF-16 unit, or a surrogate pair read from text[i] on; returns the
    // units used.
    template <typename Units> std::size_t Encode(const Units& text, std::size_t i);

    std::FILE* m_stream;
    std::array<char, kSize> m_buffer{};
    std::size_t m_used = 0;
    int m_error = 0;
};
