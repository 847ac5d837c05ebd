#include "exchange/car_report_plates.h"

#include "exchange/visible_text.h"

std::vector<std::u16string> CarReportPlates(CarReportImport& backup, const std::u16string& chosen) {
    std::vector<std::u16string> plates;
    if (backup.cars.size() == 1 && !chosen.empty()) {
        ForeignImport& car = backup.cars.front();
        if (car.plate != chosen) {
            car.notes.insert(car.notes.begin(), "L'auto \"" + VisibleText(car.plate) +
                                                    "\" di Car Report va nel veicolo " +
                                                    VisibleText(chosen) + ".");
        }
        plates.push_back(chosen);
        return plates;
    }
    if (!chosen.empty() && !backup.cars.empty()) {
        ForeignImport& first = backup.cars.front();
        first.notes.insert(first.notes.begin(),
                           "Il backup contiene " + std::to_string(backup.cars.size()) +
                               " auto: ognuna va nel veicolo del suo nome, non in " +
                               VisibleText(chosen) + ".");
    }
    for (const ForeignImport& car : backup.cars) {
        plates.push_back(car.plate);
    }
    return plates;
}
