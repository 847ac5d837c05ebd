/*
 * Turns a typed date into day/month/year text with padded zeros. The text is trimmed, cut at its
 * separators, read as numbers, given a full year and checked against the calendar. Blank input
 * gives an empty string, while text that is no date gives no value, so callers can tell the two
 * apart. The clock serves only to complete a missing or short year.
 */
#include "records/date_text.h"

#include "records/field_text.h"
#include "records/trimmed_text.h"

#include <cstdio>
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

// The year of a year text, or none when it is not a year.
std::optional<int> ReadYear(std::optional<std::u16string_view> text, int currentYear) {
    if (!text || text->empty()) {
        return currentYear;
    }
    // Only the leading digits count: "2024/1" reads as 2024.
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
        // Picks the year with these last digits in the hundred years ending at `latest`. With 2024
        // as current year, 44 gives 2044 - 0 = 2044 and 45 gives 2044 - 99 = 1945. The second
        // modulo keeps the distance from 0 to 99 even when `latest` is below the value.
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
    const std::optional<int> year = ReadYear(parts->year, LocalYear(now));
    // The order matters: the year is known to exist and the month to be in range before
    // DaysInMonth uses them.
    if (!year || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, *year)) {
        return std::nullopt;
    }
    // Precision pads with zeros: at least two digits for day and month, four for the year.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2d/%.2d/%.4d", day, month, *year);
    // The buffer holds digits and slashes, so each char widens to the same UTF-16 unit.
    return std::u16string(buffer, buffer + length);
}
