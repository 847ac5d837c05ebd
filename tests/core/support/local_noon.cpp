/*
 * Converts a calendar day to the time of its local noon through mktime.
 */
#include "support/local_noon.h"

std::time_t LocalNoon(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    // A negative value lets mktime work out whether summer time applies on that day.
    local.tm_isdst = -1;
    return std::mktime(&local);
}
