#include "reports/chart_series.h"

#include "records/field_text.h"
#include "reports/fuel_figures.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace {

bool Earlier(const DatedValue& a, const DatedValue& b) {
    return a.day < b.day;
}

// The fuel a series is of, or all of them, as a pair with both parts set:
// `!wanted || *wanted == fuel` on the optional lets the compiler compare its
// unset value before it looks whether there is one.
struct WantedFuel {
    bool all = true;
    Fuel fuel = Fuel::Unnamed;

    explicit WantedFuel(std::optional<Fuel> wanted) {
        if (wanted) {
            all = false;
            fuel = *wanted;
        }
    }
    bool Takes(Fuel other) const { return all || other == fuel; }
};

} // namespace

std::vector<YearSpending> SpendingPerYear(const CRecDx& vehicle) {
    std::map<int, std::array<double, kCategoryCount>> years;
    for (Category category : kAllCategories) {
        for (const auto& entry : vehicle.Entries(category)) {
            const auto day = ReadEntryDay(entry.m_text[CRecSx::Data]);
            const double amount = AmountToDouble(entry.m_text[CRecSx::Importo]);
            if (day && amount != 0.0) {
                years[day->year][static_cast<std::size_t>(category)] += amount;
            }
        }
    }
    std::vector<YearSpending> spending;
    if (years.empty()) {
        return spending;
    }
    for (int year = years.begin()->first; year <= years.rbegin()->first; ++year) {
        const auto found = years.find(year);
        spending.push_back(
            {year, found == years.end() ? std::array<double, kCategoryCount>{} : found->second});
    }
    return spending;
}

std::vector<Fuel> ChartedFuels(const CRecDx& vehicle) {
    const EntryArray& entries = vehicle.Entries(Category::Carburante);
    const std::vector<FillUpMarks> marks = EntryMarks(entries);
    std::vector<std::pair<ChartDay, Fuel>> dated;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (const auto day = ReadEntryDay(entries[i].m_text[CRecSx::Data])) {
            dated.emplace_back(*day, marks[i].fuel);
        }
    }
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Fuel> fuels;
    for (const auto& [day, fuel] : dated) {
        if (std::find(fuels.begin(), fuels.end(), fuel) == fuels.end()) {
            fuels.push_back(fuel);
        }
    }
    return fuels;
}

std::vector<DatedValue> FuelEconomySeries(const CRecDx& vehicle, std::optional<Fuel> fuel) {
    const WantedFuel wanted(fuel);
    std::vector<DatedValue> series;
    for (const FuelStretch& stretch : FuelStretches(vehicle.Entries(Category::Carburante))) {
        if (stretch.Counts() && wanted.Takes(stretch.fuel)) {
            series.push_back({stretch.day, stretch.figures.kmPerLitre});
        }
    }
    return series;
}

std::vector<DatedValue> LitrePriceSeries(const CRecDx& vehicle, std::optional<Fuel> fuel) {
    const EntryArray& entries = vehicle.Entries(Category::Carburante);
    const std::vector<FillUpMarks> marks = EntryMarks(entries);
    const WantedFuel wanted(fuel);
    std::vector<DatedValue> series;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CRecSx& entry = entries[i];
        const auto day = ReadEntryDay(entry.m_text[CRecSx::Data]);
        const double price = AmountToDouble(entry.m_text[CRecSx::EuroLitro]);
        if (day && price > 0.0 && wanted.Takes(marks[i].fuel)) {
            series.push_back({*day, price});
        }
    }
    std::stable_sort(series.begin(), series.end(), Earlier);
    return series;
}
