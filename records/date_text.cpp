#include "records/date_text.h"

#include "records/field_text.h"
#include "records/trimmed_text.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsSeparator(char16_t c) {
    return c == u'/' || c == u'.' || c == u'-' || IsBlank(c);
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Day and month texts, and the year text: everything after the second
// separator, which may hold further separators.
struct DateParts {
    std::u16string_view day;
    std::u16string_view month;
    std::optional<std::u16string_view> year;
};

std::optional<DateParts> SplitDate(std::u16string_view text) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size() && parts.size() < 2) {
        if (IsSeparator(text[i])) {
            parts.push_back(text.substr(start, i - start));
            // A run of separators counts as one, so "5 / 3" splits like "5/3".
            while (i < text.size() && IsSeparator(text[i])) {
                ++i;
            }
            start = i;
        } else {
            ++i;
        }
    }
    if (parts.empty()) {
        return std::nullopt; // no separator: not a date
    }
    if (parts.size() == 1) {
        // One separator means day and month alone; with a trailing one, as in "5/3/", the year is
        // present but empty, and ReadYear treats both alike.
        return DateParts{parts[0], text.substr(start), std::nullopt};
    }
    return DateParts{parts[0], parts[1], text.substr(start)};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, since it indexes the array unchecked.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The local day at `now`; none when it cannot be determined.
std::optional<std::tm> LocalToday(std::time_t now) {
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return std::nullopt;
    }
    return local;
}

// Days from 1/1/1970 to day/month/year, a day beyond the month's end taken
// as its last day.
std::int64_t DayNumber(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                                   std::chrono::last};
    const unsigned lastDay = unsigned{last.day()};
    const unsigned d = day < 1 ? 1u : std::min(unsigned(day), lastDay);
    return sys_days{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                    std::chrono::day{d}}
        .time_since_epoch()
        .count();
}

// The year that puts day/month nearest to today: this year, the one before
// or the one after (28/12 typed on 04/01 is last year's, 10/01 typed on 20/12
// next year's); this year on a tie, then the one before. 0 when today
// cannot be determined.
int NearestYear(int month, int day, std::time_t now) {
    const std::optional<std::tm> today = LocalToday(now);
    if (!today) {
        return 0;
    }
    const int year = today->tm_year + 1900;
    if (month < 1 || month > 12) {
        return year; // not a date: the caller refuses it
    }
    const std::int64_t todayNumber = DayNumber(year, today->tm_mon + 1, today->tm_mday);
    int nearest = year;
    std::int64_t distance = std::abs(DayNumber(year, month, day) - todayNumber);
    for (const int other : {year - 1, year + 1}) {
        const std::int64_t d = std::abs(DayNumber(other, month, day) - todayNumber);
        if (d < distance) {
            nearest = other;
            distance = d;
        }
    }
    return nearest;
}

// The year of a year text, or none when it is not a year; `missingYear` when
// the text has none.
std::optional<int> ReadYear(std::optional<std::u16string_view> text, int currentYear,
                            int missingYear) {
    if (!text || text->empty()) {
        return missingYear;
    }
    std::size_t digits = 0;
    while (digits < text->size() && IsDigit((*text)[digits])) {
        ++digits;
    }
    const int value = TextToInt(std::u16string(text->substr(0, digits)));
    if (digits == 4) {
        return value;
    }
    if (digits == 1 || digits == 2) {
        const int latest = currentYear + 20;
        return latest - ((latest - value) % 100 + 100) % 100;
    }
    return std::nullopt;
}

} // namespace

int LocalYear(std::time_t now) {
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return local.tm_year + 1900;
}

std::optional<std::u16string> NormalizeDate(const std::u16string& text, std::time_t now) {
    const std::u16string_view typed = TrimmedBlanks(text);
    if (typed.empty()) {
        return std::u16string();
    }
    const std::optional<DateParts> parts = SplitDate(typed);
    if (!parts) {
        return std::nullopt;
    }
    const int day = TextToInt(std::u16string(parts->day));
    const int month = TextToInt(std::u16string(parts->month));
    const bool noYear = !parts->year || parts->year->empty();
    const std::optional<int> year =
        ReadYear(parts->year, LocalYear(now), noYear ? NearestYear(month, day, now) : 0);
    if (!year || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, *year)) {
        return std::nullopt;
    }
    // Precision pads with zeros: at least two digits for day and month, four for the year.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2d/%.2d/%.4d", day, month, *year);
    return std::u16string(buffer, buffer + length);
}
