#include "reports/report_text.h"

#include "records/field_text.h"

#include <charconv>

std::u16string AsciiText(std::string_view text) {
    return {text.begin(), text.end()};
}

std::u16string AmountText(double value) {
    // The text of "%0.2f" in the "C" conventions, made without the C
    // library's locale: the exact binary value rounded to two decimals, ties
    // to even, with a '.' before them. Large enough for any finite double
    // (309 digits at most).
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string_view printed(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // A negative value too small to show a cent is shown as no money at all.
    if (printed == "-0.00") {
        printed.remove_prefix(1);
    }
    return FormatAmount(AsciiText(printed));
}

std::u16string CountText(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return AsciiText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::u16string KmText(std::int64_t value) {
    const std::u16string digits = CountText(value);
    const std::size_t first = value < 0 ? 1 : 0;
    std::u16string out = digits.substr(0, first);
    for (std::size_t i = first; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0) {
            out += u'.';
        }
        out += digits[i];
    }
    return out;
}
