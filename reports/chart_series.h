#pragma once

#include "records/category.h"
#include "records/rec_dx.h"
#include "reports/entry_day.h"
#include "reports/fill_up_marks.h"

#include <array>
#include <optional>
#include <vector>

// A day of the calendar read from an entry's Data (dd/mm/yyyy).
using ChartDay = EntryDay;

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

// The fuels of the vehicle's dated refuellings, in date order of their first
// one: one fuel for most vehicles (Fuel::Unnamed when none is named, the one
// named when only one is: see reports/fuel_figures.h), two for a car on GPL
// or methane as well as petrol.
std::vector<Fuel> ChartedFuels(const CRecDx& vehicle);

// Km/l (km/kg for methane) of every stretch that counts towards the average
// consumption, the same stretches and figures as the entry list's (see
// reports/fuel_figures.h), against the date of its first fill-up; of one
// fuel, or of all when none is given. In date order.
std::vector<DatedValue> FuelEconomySeries(const CRecDx& vehicle,
                                          std::optional<Fuel> fuel = std::nullopt);

// Euro/Litro (the price per kg for methane) of every dated refuelling that
// has one, of one fuel or of all; in date order.
std::vector<DatedValue> LitrePriceSeries(const CRecDx& vehicle,
                                         std::optional<Fuel> fuel = std::nullopt);
