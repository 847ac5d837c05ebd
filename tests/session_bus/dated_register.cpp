#include "dated_register.h"

#include "records/code_page.h"
#include "support/day_from_today.h"

std::u16string DayFromTodayText(int offset) {
    return FromUtf8(DayFromToday(offset));
}

std::unique_ptr<CRecDx> Vehicle(std::u16string plate, std::u16string type,
                                const std::vector<EntryTexts>& entries) {
    auto vehicle = std::make_unique<CRecDx>();
    // No Immatricolazione: no revisione is worked out, only the typed
    // deadlines are reminded.
    vehicle->m_text = {std::move(plate), std::move(type), u"", u"", u""};
    for (const EntryTexts& e : entries) {
        CRecSx entry;
        entry.m_text = {e.data, e.descrizione, e.importo, e.km, u""};
        vehicle->Entries(e.category).push_back(std::move(entry));
    }
    for (Category c : kAllCategories) {
        vehicle->EnsureBlankEntry(c);
    }
    return vehicle;
}
