#pragma once

#include "records/rec_dx.h"

#include <ctime>
#include <optional>
#include <string>

// The date from which a vehicle's days are counted: the earliest Data of its
// fuel entries that can be read as dd/mm/yyyy (whatever their order in the
// list), or the registration date when none can.
std::u16string ExpenseStartDate(const CRecDx& vehicle);

// Local midnight of a date text read by position: day from the first two
// characters, month from the fourth and fifth, year from the last four, which
// must be four digits. Empty when the date cannot be read: day outside 1..31,
// month outside 1..12, a year that is not four digits or is 0000, or a moment
// the C library cannot represent. Years before 1970 are fine. Day 31 of a
// shorter month runs on into the next.
std::optional<std::time_t> StartMoment(const std::u16string& date);
