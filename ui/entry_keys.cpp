// The keys of the entry list: Enter opens the form on the selected entry,
// Delete removes the selected entries, Insert puts a blank entry before the
// selected one, Ctrl+C and Ctrl+V copy and paste the five texts of an entry.

#include "app/garagiona_dlg.h"
#include "platform/report_list_view.h"
#include "ui/change_labels.h"
#include "ui/delete_questions.h"

#include <QString>

#include <cstddef>
#include <memory>

namespace {

// The highest selected row of the list, -1 when none is selected.
int LastSelectedRow(const ReportListView& list) {
    int last = -1;
    for (int row = list.GetNextSelectedItem(-1); row >= 0; row = list.GetNextSelectedItem(row)) {
        last = row;
    }
    return last;
}

// The entries of the selected vehicle in the current category; null when the
// selection names no vehicle.
EntryArray* ShownEntries(VehicleArray& vehicles, int vehicle, int category) {
    if (vehicle < 0 || vehicle >= static_cast<int>(vehicles.size()) || category < 0 ||
        category >= kCategoryCount) {
        return nullptr;
    }
    return &vehicles[static_cast<std::size_t>(vehicle)]->Entries(static_cast<Category>(category));
}

// The plate of the selected vehicle, which ShownEntries has found.
std::u16string PlateOf(const VehicleArray& vehicles, int vehicle) {
    return vehicles[static_cast<std::size_t>(vehicle)]->m_text[CRecDx::Targa];
}

// The selected rows that stand for an entry of `entries`.
int SelectedEntryCount(const ReportListView& list, const EntryArray& entries) {
    int count = 0;
    for (int row = list.GetNextSelectedItem(-1); row >= 0; row = list.GetNextSelectedItem(row)) {
        count += row < static_cast<int>(entries.size()) ? 1 : 0;
    }
    return count;
}

// Scrolls back to the part of the list shown before a refill: the row at the
// bottom of the former page.
void RestoreEntryPage(ReportListView& list, int formerTop) {
    if (list.GetItemCount() > 0) {
        list.EnsureVisible(formerTop + list.GetCountPerPage() - 1);
    }
}

} // namespace

void CGARAGIONADlg::OnEntryListKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers.testFlag(Qt::ControlModifier);

    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // As a double click on the selected row.
        if (m_entryList->GetNextSelectedItem(-1) >= 0) {
            OnEntryListClick();
            OnEntryListDblClk();
        }
        return;
    }

    if (key == Qt::Key_Delete) {
        EntryArray* entries = ShownEntries(m_vehicles, m_selVehicle, m_category);
        if (entries == nullptr) {
            return; // no vehicle chosen: nothing to delete, nothing to ask
        }
        const int count = SelectedEntryCount(*m_entryList, *entries);
        const QString question = EntriesDeleteQuestion(count, static_cast<Category>(m_category));
        if (!Prompts().AskYesNo(this, question, UserPrompts::Icon::None,
                                UserPrompts::DefaultAnswer::No)) {
            return;
        }
        ShowBoundValues();
        NoteChange(
            EntryChangeLabel(count == 1 ? QStringLiteral("eliminazione di una spesa")
                                        : QStringLiteral("eliminazione di %1 spese").arg(count),
                             static_cast<Category>(m_category), PlateOf(m_vehicles, m_selVehicle)));
        const int top = m_entryList->GetTopIndex();
        // Rows keep the numbers they had before the first removal; `removed`
        // makes up for the entries already gone.
        int removed = 0;
        for (int row = m_entryList->GetNextSelectedItem(-1); row >= 0;
             row = m_entryList->GetNextSelectedItem(row)) {
            const int index = row - removed;
            if (index >= 0 && index < static_cast<int>(entries->size())) {
                entries->erase(entries->begin() + index);
                ++removed;
            }
        }
        SaveThenShow([this] { SaveData(); },
                     [this, top] {
                         FillEntryList();
                         RestoreEntryPage(*m_entryList, top);
                     });
    }

    if (key == Qt::Key_Insert) {
        ShowBoundValues();
        const int top = m_entryList->GetTopIndex();
        const int row = LastSelectedRow(*m_entryList);
        if (EntryArray* entries = ShownEntries(m_vehicles, m_selVehicle, m_category)) {
            if (row >= 0 && row < static_cast<int>(entries->size())) {
                entries->insert(entries->begin() + row, std::make_unique<CRecSx>());
                NoteChange(EntryChangeLabel(QStringLiteral("inserimento di una spesa vuota"),
                                            static_cast<Category>(m_category),
                                            PlateOf(m_vehicles, m_selVehicle)));
            }
            SaveThenShow([this] { SaveData(); },
                         [this, top] {
                             FillEntryList();
                             RestoreEntryPage(*m_entryList, top);
                         });
        }
    }

    if (control && key == Qt::Key_C) {
        ShowBoundValues();
        const int row = LastSelectedRow(*m_entryList);
        const EntryArray* entries = ShownEntries(m_vehicles, m_selVehicle, m_category);
        if (entries == nullptr || row < 0) {
            return;
        }
        const CRecDx& vehicle = *m_vehicles[static_cast<std::size_t>(m_selVehicle)];
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            m_copiedEntry[static_cast<std::size_t>(f)] =
                vehicle.GetEntryText(static_cast<Category>(m_category), row, f);
        }
        m_hasCopiedEntry = true;
    }

    // Before the first copy there is nothing to paste; an entry is never
    // emptied by a stray Ctrl+V.
    if (control && key == Qt::Key_V && m_hasCopiedEntry) {
        ShowBoundValues();
        const int row = LastSelectedRow(*m_entryList);
        if (ShownEntries(m_vehicles, m_selVehicle, m_category) == nullptr || row < 0) {
            return;
        }
        CRecDx& vehicle = *m_vehicles[static_cast<std::size_t>(m_selVehicle)];
        NoteChange(EntryChangeLabel(QStringLiteral("incolla su una spesa"),
                                    static_cast<Category>(m_category),
                                    PlateOf(m_vehicles, m_selVehicle)));
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            vehicle.SetEntryText(static_cast<Category>(m_category), row, f,
                                 m_copiedEntry[static_cast<std::size_t>(f)]);
        }
        ShowBoundValues();
        SaveThenShow([this] { SaveVehiclesAndReload(); }, [this] { FillEntryList(); });
    }
}
