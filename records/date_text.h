#pragma once

#include <ctime>
#include <optional>
#include <string>

// Tidies a typed date into the date text dd/mm/yyyy.
//
// Blanks around the text are ignored. Day, month and year are separated by
// '/', '.', '-' or blanks, a run of them counting as one separator. The day
// and the month are read as numbers; the year is
// - absent or empty: the year that puts the date nearest to today on the
//   local calendar at `now`, so within six months either way (on 04/01/2027
//   28/12 is 28/12/2026, on 20/12/2026 10/01 is 10/01/2027); this year on a
//   tie; 0 when today cannot be determined;
// - one or two digits: the nearest year ending in them that is not more than
//   20 years after the current year (12 is 2012, 85 is 1985);
// - four digits: that year; anything after them is not looked at.
//
// The empty text stays empty. Anything that is not a date of the calendar
// (no separator, a day the month does not have, a month beyond 12, a year of
// three or five digits or of letters) gives no text at all, so that the
// caller can keep what was typed and say so.
std::optional<std::u16string> NormalizeDate(const std::u16string& text, std::time_t now);

// Calendar year of `now` on the local clock; 0 when it cannot be determined.
int LocalYear(std::time_t now);
