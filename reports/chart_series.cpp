/*
 * Turns a vehicle's text entries into numeric points for charts: spending per year and category,
 * kilometres per litre and price per litre. Each public function walks the entries, reads the date
 * with ReadDay and a figure beside it, and drops an entry when either is unusable. The two dated
 * series are then sorted with Earlier, while the yearly one takes its order from a map keyed by
 * year.
 */
#include "reports/chart_series.h"

#include "records/field_text.h"
#include "reports/fuel_figures.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace {

// The caller must have checked the length, since text[i] is not bounds-checked. A character that
// is no digit gives -1, which the lower limits of 1 in ReadDay then refuse.
int Digits(std::u16string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The entry list keeps dates as dd/mm/yyyy; anything else is not charted.
std::optional<ChartDay> ReadDay(std::u16string_view text) {
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/') {
        return std::nullopt;
    }
    const ChartDay day{Digits(text, 6, 4), Digits(text, 3, 2), Digits(text, 0, 2)};
    if (day.year < 1 || day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31) {
        return std::nullopt;
    }
    return day;
}

bool Earlier(const DatedValue& a, const DatedValue& b) {
    return std::tie(a.day.year, a.day.month, a.day.day) <
           std::tie(b.day.year, b.day.month, b.day.day);
}

} // namespace

std::vector<YearSpending> SpendingPerYear(const CRecDx& vehicle) {
    std::map<int, std::array<double, kCategoryCount>> years;
    for (Category category : kAllCategories) {
        for (const auto& entry : vehicle.Entries(category)) {
            const auto day = ReadDay(entry.m_text[CRecSx::Data]);
            const double amount = AmountToDouble(entry.m_text[CRecSx::Importo]);
            if (day && amount != 0.0) {
                // The first amount of a year creates its array with all categories at zero. The
                // test above keeps zero amounts from creating a year, which could stretch the
                // range returned below.
                years[day->year][static_cast<std::size_t>(category)] += amount;
            }
        }
    }
    std::vector<YearSpending> spending;
    if (years.empty()) {
        return spending;
    }
    // Entries in 2019 and 2022 alone give four elements, with 2020 and 2021 all zeros.
    for (int year = years.begin()->first; year <= years.rbegin()->first; ++year) {
        const auto found = years.find(year);
        spending.push_back(
            {year, found == years.end() ? std::array<double, kCategoryCount>{} : found->second});
    }
    return spending;
}

std::vector<DatedValue> FuelEconomySeries(const CRecDx& vehicle) {
    const EntryArray& fuel = vehicle.Entries(Category::Carburante);
    std::vector<DatedValue> series;
    for (std::size_t i = 0; HasFuelFigures(i, fuel.size()); ++i) {
        const auto day = ReadDay(fuel[i].m_text[CRecSx::Data]);
        const double kmPerLitre = ComputeFuelFigures(fuel, i).kmPerLitre;
        if (day && kmPerLitre > 0.0) {
            series.push_back({*day, kmPerLitre});
        }
    }
    // Refuellings of the same day keep their order in the entry list, because the sort is stable.
    std::stable_sort(series.begin(), series.end(), Earlier);
    return series;
}

std::vector<DatedValue> LitrePriceSeries(const CRecDx& vehicle) {
    std::vector<DatedValue> series;
    for (const auto& entry : vehicle.Entries(Category::Carburante)) {
        const auto day = ReadDay(entry.m_text[CRecSx::Data]);
        const double price = AmountToDouble(entry.m_text[CRecSx::EuroLitro]);
        if (day && price > 0.0) {
            series.push_back({*day, price});
        }
    }
    std::stable_sort(series.begin(), series.end(), Earlier);
    return series;
}
