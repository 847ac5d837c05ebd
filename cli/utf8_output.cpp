#include "cli/utf8_output.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // The bytes of the units from i on (SSE2 hosts are little-endian).
    const void* BytesAt(std::size_t i) const { return m_text.data() + i; }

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
    const void* BytesAt(std::size_t i) const { return m_bytes.data() + 2 * i; }

private:
    std::string_view m_bytes;
};

// The units an escaped text copies as they are: printable ASCII (U+0020 to
// U+007F) other than the backslash.
struct PrintableAscii {
    static bool AsItIs(char16_t c) { return c >= 0x20 && c < 0x80 && c != u'\\'; }
#if defined(__SSE2__)
    // The lanes of the units in `v` not copied as they are, two mask bits a
    // unit. Compared as signed: units from U+8000 up are negative, below space.
    static int Others(__m128i v) {
        const __m128i space = _mm_set1_epi16(0x20);
        const __m128i last = _mm_set1_epi16(0x7F);
        const __m128i backslash = _mm_set1_epi16(u'\\');
        return _mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(v, space), _mm_cmpgt_epi16(v, last)),
                         _mm_cmpeq_epi16(v, backslash)));
    }
#endif
};

// The units a report text copies as they are: ASCII other than CR.
struct AsciiButCr {
    static bool AsItIs(char16_t c) { return c < 0x80 && c != u'\r'; }
#if defined(__SSE2__)
    static int Others(__m128i v) {
        const __m128i last = _mm_set1_epi16(0x7F);
        const __m128i cr = _mm_set1_epi16(u'\r');
        return _mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi16(v, _mm_setzero_si128()), _mm_cmpgt_epi16(v, last)),
            _mm_cmpeq_epi16(v, cr)));
    }
#endif
};

#if defined(__SSE2__)
// Copies units [i, i + 8) of `in` to `out` + i when all are copied as they are.
template <typename Plain, typename Units>
bool CopiedEight(const Units& in, std::size_t i, char* out) {
    __m128i v;
    std::memcpy(&v, in.BytesAt(i), sizeof v);
    if (Plain::Others(v) != 0) {
        return false;
    }
    const __m128i bytes = _mm_packus_epi16(v, v);
    std::memcpy(out + i, &bytes, 8);
    return true;
}

// Copies units [i, i + 4) of `in` to `out` + i when all are copied as they are.
template <typename Plain, typename Units>
bool CopiedFour(const Units& in, std::size_t i, char* out) {
    // Eight bytes, the high half of the lanes zero.
    const __m128i v = _mm_loadl_epi64(static_cast<const __m128i*>(in.BytesAt(i)));
    if ((Plain::Others(v) & 0xFF) != 0) {
        return false;
    }
    const __m128i bytes = _mm_packus_epi16(v, v);
    const std::uint32_t packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
    std::memcpy(out + i, &packed, 4);
    return true;
}
#endif

// Copies the units at the start of `in` that `Plain` copies as they are to
// `out`, one byte each, and returns how many. With SSE2, eight or four at a
// time: a text that is not a multiple of them ends with a group that overlaps
// the one before, so that only the unit that stops the copy and texts under
// four units go one by one.
template <typename Plain, typename Units> std::size_t CopyPlain(const Units& in, char* out) {
    const std::size_t n = in.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        while (i + 8 <= n && CopiedEight<Plain>(in, i, out)) {
            i += 8;
        }
        if (i + 8 > n && i < n && CopiedEight<Plain>(in, n - 8, out)) {
            return n;
        }
    } else if (n >= 4 && CopiedFour<Plain>(in, 0, out)) {
        i = 4;
        if (CopiedFour<Plain>(in, n - 4, out)) {
            return n;
        }
    }
#endif
    for (; i < n && Plain::AsItIs(in[i]); ++i) {
        out[i] = static_cast<char>(in[i]);
    }
    return i;
}

} // namespace

void Utf8Output::AsciiInPieces(std::string_view bytes) {
    while (!bytes.empty()) {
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
    // The common text, printable ASCII without a backslash, in one go when it
    // fits the buffer; the rest from the first other unit on.
    std::size_t i = 0;
    if (text.size() <= kSize) {
        Reserve(text.size());
        i = CopyPlain<PrintableAscii>(text, m_buffer.data() + m_used);
        m_used += i;
    }
    while (i < text.size()) {
        Reserve(4);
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

void Utf8Output::WithLfLineEnds(std::u16string_view text) {
    // The common text, ASCII without CR, in one go when it fits the buffer.
    std::size_t i = 0;
    if (text.size() <= kSize) {
        Reserve(text.size());
        i = CopyPlain<AsciiButCr>(NativeUnits(text), m_buffer.data() + m_used);
        m_used += i;
    }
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
    if (m_text != nullptr) {
        m_text->append(m_buffer.data(), m_used);
    } else {
        std::fwrite(m_buffer.data(), 1, m_used, m_stream);
    }
    m_used = 0;
}

bool Utf8Output::Finish() {
    Drain();
    return m_text != nullptr || std::fflush(m_stream) == 0;
}
