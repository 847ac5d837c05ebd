#pragma once

#include "records/category.h"
#include "records/rec_dx.h"

#include <array>
#include <vector>

// A day of the calendar read from an entry's Data (dd/mm/yyyy).
struct ChartDay {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const ChartDay&, const ChartDay&) = default;
};

// What a vehicle spent in one calendar year, per category (Category order).
struct YearSpending {
    int year = 0;
    std::array<double, kCategoryCount> byCategory{};
};

// One point of a dated series.
struct DatedValue {
    ChartDay day;
    double value = 0;
};

// The years from the first to the last one with a dated entry carrying an
// amount, each with its spending per category (years in between with nothing
// spent are there with zeros, so the bars keep their place on the axis).
// Empty when no entry is dated.
std::vector<YearSpending> SpendingPerYear(const CRecDx& vehicle);

// Km/l of every refuelling that has figures in the entry list (the same
// readings and rule, see reports/fuel_figures.h), against its date; entries
// without a readable date or with no figure above zero are left out. In date
// order.
std::vector<DatedValue> FuelEconomySeries(const CRecDx& vehicle);

// Euro/Litro of every dated refuelling that has one, in date order.
std::vector<DatedValue> LitrePriceSeries(const CRecDx& vehicle);
