/*
 * Turns the local calendar date into a count of days, adds the offset and prints the resulting
 * date.
 */
#include "support/day_from_today.h"

#include <chrono>
#include <cstdio>
#include <ctime>

std::string DayFromToday(int offset) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Adding to a day count carries over month and year ends: 31/01 plus 1 gives 01/02.
    const std::chrono::sys_days today{std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) /
                                      local.tm_mday};
    const std::chrono::year_month_day day{today + std::chrono::days(offset)};
    char text[16];
    std::snprintf(text, sizeof text, "%.2u/%.2u/%.4d", static_cast<unsigned>(day.day()),
                  static_cast<unsigned>(day.month()), static_cast<int>(day.year()));
    return text;
}
