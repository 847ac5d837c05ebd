/*
 * Counts the lines of a file and tests texts for digits, for the fuzz targets' checks.
 */
#include "support/fuzz_lines.h"

#include <algorithm>

std::size_t LineCount(std::string_view bytes) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // CR LF counts once, at its LF: "a\r\nb" gives 1 here and 1 for the unended "b".
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines + (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r' ? 1 : 0);
}

bool AllDigits(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}
