#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// Days of the calendar, as the deadlines and the proposals of the register
// reckon with them.

// The day of a date text as the entry form tidies it (NormalizeDate, `now`
// giving a missing year); empty for the empty text and for one that is no
// calendar date.
std::optional<std::chrono::sys_days> ReadCalendarDay(std::u16string_view text, std::time_t now);

// The day of a text already in the form the entry form gives it, dd/mm/yyyy
// (two-digit day and month, four-digit year); empty for any other text and
// for one that is no calendar date. No year is guessed and nothing is tidied.
std::optional<std::chrono::sys_days> ReadTidyDay(std::u16string_view text);

// The day of the local calendar at `now`; empty when it cannot be determined.
std::optional<std::chrono::sys_days> LocalDay(std::time_t now);

// A day as dd/mm/yyyy.
std::u16string DayText(std::chrono::sys_days day);

// The same day `months` later; the last day of the month when that month is
// shorter (31/01 plus one month is 28/02 or 29/02).
std::chrono::sys_days MonthsOn(std::chrono::sys_days day, int months);

// The last day of the month of `day`.
std::chrono::sys_days MonthEnd(std::chrono::sys_days day);
