#include "reports/entry_day.h"

namespace {

int Digits(std::u16string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

std::optional<EntryDay> ReadEntryDay(std::u16string_view text) {
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/') {
        return std::nullopt;
    }
    const EntryDay day{Digits(text, 6, 4), Digits(text, 3, 2), Digits(text, 0, 2)};
    if (day.year < 1 || day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31) {
        return std::nullopt;
    }
    return day;
}
