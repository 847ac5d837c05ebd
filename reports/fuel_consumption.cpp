#include "reports/fuel_consumption.h"

#include "reports/fuel_figures.h"
#include "reports/report_text.h"

#include <algorithm>

namespace {

std::u16string UpperCase(std::u16string_view text) {
    std::u16string upper(text);
    for (char16_t& c : upper) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return upper;
}

} // namespace

namespace {

std::vector<FuelConsumption> AveragesOf(const FuelListFigures& list) {
    std::vector<FuelConsumption> averages;
    for (const Fuel fuel : list.fuels) {
        averages.push_back({fuel, 0, 0.0});
    }
    for (const FuelStretch& stretch : list.stretches) {
        if (!stretch.Counts()) {
            continue;
        }
        const auto average =
            std::find_if(averages.begin(), averages.end(),
                         [&](const FuelConsumption& a) { return a.fuel == stretch.fuel; });
        average->km += stretch.km;
        average->litres += *stretch.litres;
    }
    std::erase_if(averages, [](const FuelConsumption& a) { return a.km == 0; });
    return averages;
}

} // namespace

std::vector<FuelConsumption> AverageConsumption(const EntryArray& entries) {
    return AveragesOf(ReadFuelList(entries));
}

std::vector<std::u16string> ConsumptionLines(const EntryArray& entries) {
    const FuelListFigures list = ReadFuelList(entries);
    const bool named = list.fuels.size() > 1;
    std::vector<std::u16string> lines;
    for (const FuelConsumption& average : AveragesOf(list)) {
        const std::u16string unit(FuelUnit(average.fuel));
        const double km = static_cast<double>(average.km);
        std::u16string line = u"CONSUMO MEDIO";
        if (named && average.fuel != Fuel::Unnamed) {
            line += u' ' + UpperCase(FuelName(average.fuel)) + u":\t ";
        } else {
            line += u":\t\t ";
        }
        line += AmountText(km / average.litres) + u" km/" + unit + u" - " +
                AmountText(100.0 * average.litres / km) + u' ' + unit + u"/100 km";
        lines.push_back(std::move(line));
    }
    return lines;
}
