// Entry editing: a double click opens the entry form on the row last clicked
// and writes the texts back into the entry of the selected vehicle.

#include "app/garagiona_dlg.h"
#include "ui/change_labels.h"
#include "ui/record_form.h"

#include <array>
#include <cstddef>

namespace {

using Labels = std::array<std::u16string, 5>;

// Labels of the form by category; a field without a label stays editable.
Labels EntryLabels(Category category) {
    switch (category) {
    case Category::Revisione:
    case Category::Manutenzione:
        return {u"Data", u"Descrizione", u"Importo", u"Km", u""};
    case Category::Carburante:
        return {u"Data", u"Descrizione", u"Importo", u"Km", u"Euro/Litro"};
    default:
        return {u"Data", u"Descrizione", u"Importo", u"", u""};
    }
}

} // namespace

void CGARAGIONADlg::OnEntryListDblClk() {
    ReadBackBoundValues();
    if (m_selVehicle < 0 || m_selEntry < 0) {
        return;
    }
    if (m_selVehicle >= static_cast<int>(m_vehicles.size()) || m_category < 0 ||
        m_category >= kCategoryCount) {
        return;
    }
    CRecDx& vehicle = *m_vehicles[static_cast<std::size_t>(m_selVehicle)];
    const auto category = static_cast<Category>(m_category);
    if (m_selEntry >= static_cast<int>(vehicle.Entries(category).size())) {
        return;
    }

    Crec form([this] { return Now(); }, &Prompts(), this);
    for (int f = 0; f < CRecSx::kFieldCount; ++f) {
        form.m_value[static_cast<std::size_t>(f)] = vehicle.GetEntryText(category, m_selEntry, f);
    }
    form.m_label = EntryLabels(category);

    if (Prompts().RunModal(form) == QDialog::Accepted) {
        bool blank = true;
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            blank = blank && vehicle.GetEntryText(category, m_selEntry, f).empty();
        }
        NoteChange(EntryChangeLabel(blank ? QStringLiteral("aggiunta di una spesa")
                                          : QStringLiteral("modifica di una spesa"),
                                    category, vehicle.m_text[CRecDx::Targa]));
        // All five texts go back, the unlabelled ones too.
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            vehicle.SetEntryText(category, m_selEntry, f,
                                 form.m_value[static_cast<std::size_t>(f)]);
        }
    }

    // Saved whatever the answer; the save ends the category with a blank entry
    // again, so a filled-in blank row is followed by a new one.
    SaveThenShow([this] { SaveData(); },
                 [this] {
                     m_selEntry = -1;
                     FillEntryList();
                 });
}
