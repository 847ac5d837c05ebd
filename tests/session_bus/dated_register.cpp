#include "dated_register.h"

#include "records/code_page.h"

#include <chrono>
#include <cstdio>
#include <ctime>

std::u16string DayFromToday(int offset) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::chrono::sys_days today{std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) /
                                      local.tm_mday};
    const std::chrono::year_month_day day{today + std::chrono::days(offset)};
    char text[16];
    std::snprintf(text, sizeof text, "%.2u/%.2u/%.4d", static_cast<unsigned>(day.day()),
                  static_cast<unsigned>(day.month()), static_cast<int>(day.year()));
    return FromUtf8(text);
}

std::unique_ptr<CRecDx> Vehicle(std::u16string plate, std::u16string type,
                                const std::vector<EntryTexts>& entries) {
    auto vehicle = std::make_unique<CRecDx>();
    vehicle->m_text = {std::move(plate), std::move(type), u"01/02/2010", u"", u""};
    for (const EntryTexts& e : entries) {
        auto entry = std::make_unique<CRecSx>();
        entry->m_text = {e.data, e.descrizione, e.importo, e.km, u""};
        vehicle->Entries(e.category).push_back(std::move(entry));
    }
    for (Category c : kAllCategories) {
        vehicle->EnsureBlankEntry(c);
    }
    return vehicle;
}
