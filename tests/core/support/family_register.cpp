#include "support/family_register.h"

#include "support/local_noon.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace {

using Texts = std::initializer_list<std::u16string>;

void Add(CRecDx& vehicle, Category category, Texts texts) {
    CRecSx entry;
    std::size_t i = 0;
    for (const std::u16string& text : texts) {
        entry.m_text[i++] = text;
    }
    vehicle.Entries(category).push_back(std::move(entry));
}

CRecDx& AddVehicle(VehicleArray& vehicles, Texts texts) {
    auto vehicle = std::make_unique<CRecDx>();
    std::size_t i = 0;
    for (const std::u16string& text : texts) {
        vehicle->m_text[i++] = text;
    }
    vehicles.push_back(std::move(vehicle));
    return *vehicles.back();
}

} // namespace

VehicleArray FamilyRegister() {
    VehicleArray vehicles;
    CRecDx& panda =
        AddVehicle(vehicles, {u"AB123CD", u"Fiat Panda", u"12/03/2021", u"Rossi", u"51"});
    Add(panda, Category::Bollo, {u"31/01/2025", u"Bollo 2025", u"", u"", u""});
    Add(panda, Category::Bollo, {u"31/01/2024", u"Bollo 2024", u"182,40", u"", u""});
    Add(panda, Category::Assicurazione, {u"01/04/2024", u"RC auto", u"412,00", u"", u""});
    Add(panda, Category::Assicurazione, {u"01/04/2025", u"RC auto", u"", u"", u""});
    Add(panda, Category::Manutenzione, {u"15/05/2024", u"Tagliando", u"1.234,50", u"40.000", u""});
    Add(panda, Category::Manutenzione, {u"", u"Cinghia", u"", u"60.000", u""});
    Add(panda, Category::Manutenzione, {u"circa giugno", u"Gomme", u"80", u"", u""});
    Add(panda, Category::Carburante, {u"01/06/2024", u"Pieno", u"40,00", u"40000", u"1,600"});
    Add(panda, Category::Carburante, {u"10/06/2024", u"Pieno", u"50,00", u"40500", u"2,000"});
    Add(panda, Category::Carburante, {u"12/06/2024", u"Pieno", u"30,00", u"41000", u"1,500"});
    CRecDx& vespa =
        AddVehicle(vehicles, {u"ZZ999ZZ", u"Vespa \u00e8", u"01/01/2010", u"", u"n.d."});
    Add(vespa, Category::Bollo, {u"28/02/2023", u"Bollo", u"30,00", u"", u""});
    Add(vespa, Category::Bollo, {u"28/02/2024", u"Bollo", u"32,00", u"", u""});
    Add(vespa, Category::Revisione, {u"20/07/2022", u"Revisione", u"45,00", u"", u""});
    Add(vespa, Category::Assicurazione, {u"10/06/2024", u"Polizza \u20ac", u"", u"", u""});
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            vehicle->EnsureBlankEntry(category);
        }
    }
    vehicles.push_back(std::make_unique<CRecDx>());
    return vehicles;
}

std::time_t FamilyToday() {
    return LocalNoon(2024, 6, 15);
}
