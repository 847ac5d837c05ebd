#include "records/date_text.h"

#include "records/field_text.h"

#include <algorithm>
#include <cstdio>

int LocalYear(std::time_t now) {
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return local.tm_year + 1900;
}

std::u16string NormalizeDate(std::u16string text, std::time_t now) {
    const int currentYear = LocalYear(now);
    std::replace(text.begin(), text.end(), u'.', u'/');
    const std::size_t firstSlash = text.find(u'/');
    if (firstSlash == std::u16string::npos) {
        return {};
    }
    const int day = TextToInt(text.substr(0, firstSlash));
    const std::u16string rest = text.substr(firstSlash + 1);

    const std::size_t secondSlash = rest.find(u'/');
    int month = 0;
    std::u16string yearText;
    if (secondSlash != std::u16string::npos) {
        month = TextToInt(rest.substr(0, secondSlash));
        yearText = rest.substr(secondSlash + 1);
    } else {
        month = TextToInt(rest);
        yearText = rest;
    }
    const bool yearGiven =
        !yearText.empty() && (yearText.find(u'/') != std::u16string::npos || yearText.size() == 4);
    const int year = yearGiven ? TextToInt(yearText) : currentYear;

    if (day < 1 || day > 31 || month < 1 || month > 12) {
        return {};
    }
    // Precision pads with zeros: at least two digits for day and month, four for the year.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2d/%.2d/%.4d", day, month, year);
    return std::u16string(buffer, buffer + length);
}
