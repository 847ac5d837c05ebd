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

std::vector<FuelConsumption> AverageConsumption(const EntryArray& entries) {
    std::vector<FuelConsumption> averages;
    for (const Fuel fuel : FuelsOfFillUps(entries)) {
        averages.push_back({fuel, 0, 0.0});
    }
    for (const FuelStretch& stretch : FuelStretches(entries)) {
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

std::vector<std::u16string> ConsumptionLines(const EntryArray& entries) {
    const bool named = FuelsOfFillUps(entries).size() > 1;
    std::vector<std::u16string> lines;
    for (const FuelConsumption& average : AverageConsumption(entries)) {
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
