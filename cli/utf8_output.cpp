/*
 * Turns UTF-16 text into UTF-8 in a fixed buffer that is written out when the next piece may not
 * fit. Both text methods first copy the leading run of units that need no change in one go, then
 * handle the rest unit by unit through Encode. The room is reserved before the bytes are stored,
 * since storing checks no bounds. Finish has to end the output, because nothing else writes the
 * last bytes held.
 */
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

// Copies the printable ASCII units (U+0020 to U+007F) other than the
// backslash at the start of the n units of `in` to `out`, one byte each, and
// returns how many: eight at a time with SSE2 where there is SSE2.
std::size_t CopyPlainAscii(const char16_t* in, std::size_t n, char* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i last = _mm_set1_epi16(0x7F);
    const __m128i backslash = _mm_set1_epi16(u'\\');
    for (; i + 8 <= n; i += 8) {
        __m128i v;
        std::memcpy(&v, in + i, sizeof v);
        // Compared as signed: units from U+8000 up are negative, below space.
        const __m128i other =
            _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(v, space), _mm_cmpgt_epi16(v, last)),
                         _mm_cmpeq_epi16(v, backslash));
        // The whole block is left to the loop below, which copies the units before the one that
        // stopped it. With a backslash at index 3 of the first block, that loop copies three units
        // and returns 3.
        if (_mm_movemask_epi8(other) != 0) {
            break;
        }
        // Narrows to bytes by saturation, which changes nothing here as the units are all at most
        // 0x7F. The result holds the eight bytes twice, so just the first half is stored.
        const __m128i bytes = _mm_packus_epi16(v, v);
        std::memcpy(out + i, &bytes, 8);
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x20 || c >= 0x80 || c == u'\\') {
            break;
        }
        out[i] = static_cast<char>(c);
    }
    return i;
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
    // The common text, printable ASCII without a backslash, in one go when it
    // fits the buffer; the rest from the first other unit on.
    std::size_t i = 0;
    if (text.size() <= kSize) {
        // Room for one byte per unit, which is enough for the plain run. A longer text skips this
        // step, as it could never fit at once.
        Reserve(text.size());
        i = CopyPlainAscii(text.data(), text.size(), m_buffer.data() + m_used);
        m_used += i;
    }
    while (i < text.size()) {
        // Enough for the longest outcome of one step: four bytes of UTF-8, against two for an
        // escape.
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
            // Goes on with the outer loop, past the ++i below, because Encode has already told how
            // many units it used: 2 for a pair.
            continue;
        }
        ++i;
    }
}

template <typename AsItIs>
std::size_t Utf8Output::CopiedWhile(std::u16string_view text, const AsItIs& asItIs) {
    if (text.size() > kSize) {
        return 0;
    }
    // Reserved for the whole text, so the loop needs no check of the buffer. `asItIs` must accept
    // nothing from U+0080 up, since each unit is stored as one byte.
    Reserve(text.size());
    char* out = m_buffer.data() + m_used;
    std::size_t i = 0;
    for (; i < text.size() && asItIs(text[i]); ++i) {
        out[i] = static_cast<char>(text[i]);
    }
    m_used += i;
    return i;
}

void Utf8Output::WithLfLineEnds(std::u16string_view text) {
    // The common text: ASCII without CR.
    std::size_t i = CopiedWhile(text, [](char16_t c) { return c < 0x80 && c != u'\r'; });
    while (i < text.size()) {
        Reserve(4);
        // Drops just the CR; the LF is written on the next turn. In CR CR LF the first CR is not
        // followed by LF and stays, giving CR LF.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            continue;
        }
        i += Encode(text, i);
    }
}

// The caller must have reserved four bytes, as Put does not check for room.
std::size_t Utf8Output::Encode(std::u16string_view text, std::size_t i) {
    std::uint32_t cp = text[i];
    std::size_t used = 1;
    if (cp < 0x80) {
        Put(static_cast<char>(cp));
        return used;
    }
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        // Ten bits from each half, on top of 0x10000. For D83D DE00: 0x10000 + 0xF400 + 0x200 =
        // U+1F600, written as F0 9F 98 80.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
        used = 2;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
        // `used` stays 1, so the unit after a lone surrogate is read on its own and not lost.
        cp = 0xFFFD;
    }
    if (cp < 0x800) {
        Put(static_cast<char>(0xC0 | (cp >> 6)));
        Put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Three bytes, as for U+20AC: E2 82 AC. The U+FFFD put in place of a lone surrogate comes
        // here too.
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
    std::fwrite(m_buffer.data(), 1, m_used, m_stream);
    m_used = 0;
}

bool Utf8Output::Finish() {
    Drain();
    return std::fflush(m_stream) == 0;
}
