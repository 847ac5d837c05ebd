#include "reports/report_text.h"

#include "records/field_text.h"

#include <charconv>
#include <cstdio>

std::u16string AsciiText(std::string_view text) {
    return {text.begin(), text.end()};
}

std::u16string AmountText(double value) {
    // Large enough for "%0.2f" of any finite double (309 digits at most).
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%0.2f", value);
    return FormatAmount(AsciiText(std::string_view(buffer, static_cast<std::size_t>(length))));
}

std::u16string CountText(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return AsciiText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}
