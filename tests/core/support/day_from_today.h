#pragma once

#include <string>

// The date `offset` days from today on the local calendar, as dd/mm/yyyy:
// for registers dated from the real today, as the program reads its clock.
std::string DayFromToday(int offset);
