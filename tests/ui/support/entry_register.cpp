#include "entry_register.h"

#include "app/garagiona_dlg.h"

#include <QRadioButton>

#include <cstddef>
#include <memory>

void AddEntries(CRecDx& vehicle, Category category, std::initializer_list<EntryTexts> entries) {
    for (const EntryTexts& texts : entries) {
        CRecSx entry;
        entry.m_text = texts;
        vehicle.Entries(category).push_back(std::move(entry));
    }
    // Added even when the list is empty. A second call for the same category leaves the first
    // blank in the middle.
    vehicle.Entries(category).emplace_back();
}

EntryTexts EntryAt(const VehicleArray& vehicles, int vehicle, Category category, int index) {
    if (vehicle < 0 || static_cast<std::size_t>(vehicle) >= vehicles.size()) {
        return {};
    }
    const EntryArray& entries = vehicles[static_cast<std::size_t>(vehicle)]->Entries(category);
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return {};
    }
    return entries[static_cast<std::size_t>(index)].m_text;
}

void ClickCategory(CGARAGIONADlg& window, Category category) {
    // Indexed by the value of Category, so the names must keep the order of its enumerators.
    static constexpr std::array<const char*, kCategoryCount> names = {
        "radioBollo", "radioRevisione", "radioAssicurazione", "radioManutenzione",
        "radioCarburante"};
    auto* radio =
        window.findChild<QRadioButton*>(QLatin1String(names[static_cast<std::size_t>(category)]));
    if (radio != nullptr) {
        radio->click();
    }
}
