#pragma once

#include <ctime>
#include <string>

// Tidies a typed date into the date text dd/mm/yyyy, or into the empty text
// when it cannot be read. '.' is taken as '/'; the day is what stands before
// the first '/', the month what follows it. The year is read only when its
// text is exactly four characters or contains a further '/'; otherwise (no
// year, or a two-digit year such as 12) the current year of the local calendar
// at `now` takes its place, 0 when that cannot be determined. Day 1..31 and
// month 1..12 are required; the length of the month is not checked.
std::u16string NormalizeDate(std::u16string text, std::time_t now);

// Calendar year of `now` on the local clock; 0 when it cannot be determined.
int LocalYear(std::time_t now);
