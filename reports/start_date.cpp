#include "reports/start_date.h"

#include "records/field_text.h"
#include "reports/entry_day.h"

#include <algorithm>

namespace {

bool IsFourDigits(const std::u16string& text) {
    return text.size() == 4 &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

std::u16string ExpenseStartDate(const CRecDx& vehicle) {
    const CRecSx* earliest = nullptr;
    std::optional<EntryDay> earliestDay;
    for (const CRecSx& entry : vehicle.Entries(Category::Carburante)) {
        const auto day = ReadEntryDay(entry.m_text[CRecSx::Data]);
        if (day && (!earliestDay || *day < *earliestDay)) {
            earliest = &entry;
            earliestDay = day;
        }
    }
    if (earliest != nullptr) {
        return std::u16string(earliest->m_text[CRecSx::Data]);
    }
    return std::u16string(vehicle.m_text[CRecDx::Immatricolazione]);
}

std::optional<std::time_t> StartMoment(const std::u16string& date) {
    const std::u16string yearText = date.substr(date.size() < 4 ? 0 : date.size() - 4);
    const int day = TextToInt(date.substr(0, 2));
    // substr throws when it starts beyond the end, so a short text gives an empty month instead.
    const int month = TextToInt(date.size() > 3 ? date.substr(3, 2) : std::u16string());
    if (!IsFourDigits(yearText) || TextToInt(yearText) < 1 || day < 1 || day > 31 || month < 1 ||
        month > 12) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    // tm counts months from 0 and years from 1900: 15/03/2020 becomes month 2, year 120.
    local.tm_year = TextToInt(yearText) - 1900;
    // Leaves it to mktime to decide whether daylight saving applies on that day.
    local.tm_isdst = -1;
    // mktime returns -1 both on failure and for the valid moment one second
    // before the epoch; only a successful call fills in the weekday.
    local.tm_wday = -1;
    const std::time_t moment = std::mktime(&local);
    if (moment == static_cast<std::time_t>(-1) && local.tm_wday == -1) {
        return std::nullopt;
    }
    return moment;
}
