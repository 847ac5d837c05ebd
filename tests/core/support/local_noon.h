#pragma once

#include <ctime>

// Noon of a day on the local calendar, away from any change of the clock:
// the fixed clock of the tests that name a day.
std::time_t LocalNoon(int year, int month, int day);
