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

bool OfFuel(std::optional<Fuel> wanted, Fuel fuel) {
    return !wanted || *wanted == fuel;
}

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
    std::vector<DatedValue> series;
    for (const FuelStretch& stretch : FuelStretches(vehicle.Entries(Category::Carburante))) {
        if (stretch.Counts() && OfFuel(fuel, stretch.fuel)) {
            series.push_back({stretch.day, stretch.figures.kmPerLitre});
        }
    }
    return series;
}

std::vector<DatedValue> LitrePriceSeries(const CRecDx& vehicle, std::optional<Fuel> fuel) {
    const EntryArray& entries = vehicle.Entries(Category::Carburante);
    const std::vector<FillUpMarks> marks = EntryMarks(entries);
    std::vector<DatedValue> series;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CRecSx& entry = entries[i];
        const auto day = ReadEntryDay(entry.m_text[CRecSx::Data]);
        const double price = AmountToDouble(entry.m_text[CRecSx::EuroLitro]);
        if (day && price > 0.0 && OfFuel(fuel, marks[i].fuel)) {
            series.push_back({*day, price});
        }
    }
    std::stable_sort(series.begin(), series.end(), Earlier);
    return series;
}
