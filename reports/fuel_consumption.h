#pragma once

#include "records/rec_dx.h"
#include "reports/fill_up_marks.h"

#include <cstdint>
#include <string>
#include <vector>

// The average consumption of a vehicle's fuel, over the stretches of its
// Carburante list that count (reports/fuel_figures.h): their km and their
// litres (kg for methane, kWh for electricity) added up.
struct FuelConsumption {
    Fuel fuel = Fuel::Unnamed;
    std::int64_t km = 0;
    double litres = 0;
};

// One per fuel with such a stretch, in date order of the fuels' first
// fill-ups.
std::vector<FuelConsumption> AverageConsumption(const EntryArray& entries);

// The lines of the expense summary that give them, without their line ends:
// "CONSUMO MEDIO:\t\t 22,65 km/l - 4,42 l/100 km" (the km over the litres,
// then 100 times the litres over the km, as amounts are shown), or, when the
// fill-ups name two fuels or more, one line for each as
// "CONSUMO MEDIO GPL:\t 14,80 km/l - 6,76 l/100 km" (Metano in km/kg and
// kg/100 km). None when no stretch counts.
std::vector<std::u16string> ConsumptionLines(const EntryArray& entries);
