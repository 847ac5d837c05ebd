/*
 * Marks in a 64-bit mask which bytes of a block matter to the splitting of fields.
 * ExchangeByteScan asks for one block at a time and walks the set bits. Full blocks go through
 * SSE2 where there is SSE2, the rest through a plain loop with the same result.
 */
#include "exchange/exchange_byte_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsFieldByte(char b) {
    return b == ';' || b == '"' || b == '\r' || b == '\n';
}

} // namespace

std::uint64_t ExchangeFieldByteMask(const char* bytes, std::size_t count) {
#if defined(__SSE2__)
    // A whole block: sixteen bytes compared at once, four times.
    if (count == 64) {
        const __m128i separator = _mm_set1_epi8(';');
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
            const __m128i found = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(block, separator), _mm_cmpeq_epi8(block, quote)),
                _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
            // Widened to 64 bits before the shift, which goes up to 48. A ';' at byte 35 is bit 3
            // of the third group, and 3 + 32 puts it at bit 35.
            mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found)) &
                                               0xFFFFu)
                    << (16 * i);
        }
        return mask;
    }
#endif
    // Also takes blocks shorter than 64, such as the end of the file, where loading sixteen bytes
    // at a time could read past the end.
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (IsFieldByte(bytes[i])) {
            mask |= std::uint64_t{1} << i;
        }
    }
    return mask;
}
