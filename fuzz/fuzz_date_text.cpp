// NormalizeDate on any text gives nothing, the empty text or a date text: a
// day of 01 to 31, a month of 01 to 12 and a year of at least four digits,
// with a '-' before a negative year; so exactly dd/mm/yyyy when the year fits
// in four.
#include "records/date_text.h"
#include "support/fuzz_check.h"
#include "support/fuzz_text.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace {

// 14 November 2023, in the middle of a day, so every time zone has it in 2023.
constexpr std::time_t kNow = 1699963200;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int TwoDigits(const std::u16string& text, std::size_t at) {
    return (text[at] - u'0') * 10 + (text[at + 1] - u'0');
}

void CheckDateShape(const std::u16string& date) {
    FuzzCheck(date.size() >= 10, "a date text has at least ten characters");
    FuzzCheck(IsDigit(date[0]) && IsDigit(date[1]) && date[2] == u'/' && IsDigit(date[3]) &&
                  IsDigit(date[4]) && date[5] == u'/',
              "a date text starts with dd/mm/");
    const int day = TwoDigits(date, 0);
    const int month = TwoDigits(date, 3);
    FuzzCheck(day >= 1 && day <= 31 && month >= 1 && month <= 12, "day 1 to 31, month 1 to 12");
    std::size_t at = 6;
    if (date[at] == u'-') {
        ++at;
    }
    const std::size_t yearDigits = date.size() - at;
    for (std::size_t i = at; i < date.size(); ++i) {
        FuzzCheck(IsDigit(date[i]), "the year is digits after an optional '-'");
    }
    FuzzCheck(yearDigits >= 4, "the year has at least four digits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::u16string> date = NormalizeDate(TextFromBytes(data, size), kNow);
    if (date && !date->empty()) {
        CheckDateShape(*date);
    }
    return 0;
}
