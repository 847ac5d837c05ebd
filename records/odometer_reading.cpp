/*
 * Finds the first digit, gathers digit groups into one clamped 64-bit total, and applies the sign
 * and the final 32-bit limit at the end.
 */
#include "records/odometer_reading.h"

#include <algorithm>
#include <cstddef>

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Marks people put between groups of three digits: a point, a space, a
// non-breaking space or a narrow non-breaking space.
bool IsGroupMark(char16_t c) {
    return c == u'.' || c == u' ' || c == u'\u00a0' || c == u'\u202f';
}

std::size_t DigitsFrom(std::u16string_view text, std::size_t i) {
    std::size_t end = i;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - i;
}

} // namespace

std::optional<std::int32_t> OdometerReading(std::u16string_view text) {
    const std::size_t first =
        static_cast<std::size_t>(std::find_if(text.begin(), text.end(), IsDigit) - text.begin());
    if (first == text.size()) {
        return std::nullopt;
    }
    const bool negative = first > 0 && text[first - 1] == u'-';
    // One above INT32_MAX, so that a negative reading can reach -2147483648. Clamping to it after
    // each digit also keeps a long run of digits from overflowing 64 bits.
    constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
    std::int64_t value = 0;
    auto take = [&](std::size_t from, std::size_t count) {
        for (std::size_t k = from; k < from + count; ++k) {
            value = std::min(value * 10 + (text[k] - u'0'), kLimit);
        }
    };
    std::size_t digits = DigitsFrom(text, first);
    take(first, digits);
    std::size_t next = first + digits;
    // "40.000" takes 40, then 000, giving 40000. "1234.567" stays 1234 because its first group has
    // four digits, and "12.3456" stays 12 because four digits follow the mark.
    if (digits <= 3) {
        while (next + 1 < text.size() && IsGroupMark(text[next]) &&
               DigitsFrom(text, next + 1) == 3) {
            take(next + 1, 3);
            next += 4;
        }
    }
    if (negative) {
        return static_cast<std::int32_t>(-value);
    }
    return static_cast<std::int32_t>(std::min(value, std::int64_t{INT32_MAX}));
}
