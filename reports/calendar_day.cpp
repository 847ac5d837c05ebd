#include "reports/calendar_day.h"

#include "records/date_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

using std::chrono::sys_days;
using std::chrono::year_month_day;

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Checks neither bounds nor characters, so IsTidy must hold first. For 05/03/2024, from 6 and
// count 4 give 2024.
int Digits(std::u16string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

// A text already in the form the entry form gives, dd/mm/yyyy, read at once:
// NormalizeDate leaves such a text as it is, so the day is the same.
bool IsTidy(std::u16string_view text) {
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/') {
        return false;
    }
    constexpr std::size_t kDigitsAt[] = {0, 1, 3, 4, 6, 7, 8, 9};
    return std::all_of(std::begin(kDigitsAt), std::end(kDigitsAt),
                       [&](std::size_t i) { return IsDigit(text[i]); });
}

std::optional<sys_days> TidyDay(std::u16string_view tidy) {
    const year_month_day day{std::chrono::year(Digits(tidy, 6, 4)),
                             std::chrono::month(static_cast<unsigned>(Digits(tidy, 3, 2))),
                             std::chrono::day(static_cast<unsigned>(Digits(tidy, 0, 2)))};
    // The form alone lets 31/02/2024 through. Without this test the conversion to sys_days would
    // carry the extra days over and give 02/03/2024.
    if (!day.ok()) {
        return std::nullopt;
    }
    return sys_days(day);
}

} // namespace

std::optional<sys_days> ReadCalendarDay(std::u16string_view text, std::time_t now) {
    if (IsTidy(text)) {
        return TidyDay(text);
    }
    const std::optional<std::u16string> tidy = NormalizeDate(std::u16string(text), now);
    if (!tidy || !IsTidy(*tidy)) {
        return std::nullopt; // not a date, or the empty text, or a year beyond four digits
    }
    return TidyDay(*tidy);
}

std::optional<sys_days> ReadTidyDay(std::u16string_view text) {
    if (!IsTidy(text)) {
        return std::nullopt;
    }
    return TidyDay(text);
}

std::optional<sys_days> LocalDay(std::time_t now) {
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return std::nullopt;
    }
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 stand for January 2024.
    return sys_days(std::chrono::year(local.tm_year + 1900) /
                    std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
                    std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

std::u16string DayText(sys_days day) {
    const year_month_day date{day};
    char text[32];
    const int length =
        std::snprintf(text, sizeof text, "%.2u/%.2u/%.4d", static_cast<unsigned>(date.day()),
                      static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return std::u16string(text, text + length);
}

sys_days MonthsOn(sys_days day, int months) {
    // Adding months carries into the year but keeps the day number: 31/01/2024 plus one month
    // gives 31/02/2024, which is not ok(), so the last day, 29/02/2024, is returned below.
    const year_month_day later = year_month_day{day} + std::chrono::months(months);
    if (later.ok()) {
        return sys_days(later);
    }
    return sys_days(
        std::chrono::year_month_day_last(later.year(), std::chrono::month_day_last(later.month())));
}

sys_days MonthEnd(sys_days day) {
    const year_month_day date{day};
    return sys_days(
        std::chrono::year_month_day_last(date.year(), std::chrono::month_day_last(date.month())));
}
