#include "ui/entry_list_panel.h"

#include "datafile/register_session.h"
#include "platform/progress_shown.h"
#include "platform/report_list_view.h"
#include "reports/next_deadline.h"
#include "ui/change_labels.h"
#include "ui/delete_questions.h"
#include "ui/entry_columns.h"
#include "ui/record_form.h"
#include "ui/register_saving.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProgressBar>
#include <QStringList>

#include <algorithm>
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

// The selected rows that stand for an entry of `entries`.
// The blank row at the end of the list: the entry on which a new one is
// typed, never deleted (a new one would take its place at once).
bool IsTrailingBlank(const EntryArray& entries, int index) {
    if (index != static_cast<int>(entries.size()) - 1) {
        return false;
    }
    const auto& texts = entries.back().m_text;
    return std::all_of(texts.begin(), texts.end(), [](const auto& text) { return text.empty(); });
}

int SelectedEntryCount(const ReportListView& list, const EntryArray& entries) {
    int count = 0;
    for (int row = list.GetNextSelectedItem(-1); row >= 0; row = list.GetNextSelectedItem(row)) {
        count += row < static_cast<int>(entries.size()) && !IsTrailingBlank(entries, row) ? 1 : 0;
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

EntryListPanel::EntryListPanel(QWidget& parent, RegisterSession& session, ChosenRows chosen,
                               ListHost& host, QProgressBar& progress,
                               const std::array<int, 5>& columnWidths)
    : m_session(session), m_chosen(chosen), m_host(host), m_progress(progress),
      m_columnWidths(columnWidths), m_list(new ReportListView(&parent)) {
    m_list->setObjectName(QStringLiteral("entryList"));
    connect(m_list, &ReportListView::itemClicked, this,
            [this] { m_host.Guard([this] { OnClick(); }); });
    connect(m_list, &ReportListView::itemDoubleClicked, this,
            [this] { m_host.Guard([this] { OnDblClk(); }); });
    connect(m_list, &ReportListView::keyMoved, this,
            [this] { m_host.Guard([this] { OnClick(); }); });
    connect(m_list, &ReportListView::keyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) {
                m_host.Guard([&] { OnKeyDown(key, modifiers); });
            });
}

// The entries of the chosen vehicle in the chosen category; null when the
// choice names no vehicle or no category.
EntryArray* EntryListPanel::ShownEntries() {
    VehicleArray& vehicles = m_session.Vehicles();
    if (m_chosen.vehicle < 0 || m_chosen.vehicle >= static_cast<int>(vehicles.size()) ||
        m_chosen.category < 0 || m_chosen.category >= kCategoryCount) {
        return nullptr;
    }
    return &vehicles[static_cast<std::size_t>(m_chosen.vehicle)]->Entries(
        static_cast<Category>(m_chosen.category));
}

// The plate of the chosen vehicle, which ShownEntries has found.
std::u16string_view EntryListPanel::ShownPlate() const {
    return m_session.Vehicles()[static_cast<std::size_t>(m_chosen.vehicle)]->m_text[CRecDx::Targa];
}

void EntryListPanel::BuildColumns() {
    m_host.ReadBackBoundValues();
    BuildEntryColumns(*m_list, m_chosen.category, m_columnWidths);
}

void EntryListPanel::Fill() {
    m_host.ReadBackBoundValues();
    const VehicleArray& vehicles = m_session.Vehicles();
    if (m_chosen.vehicle < 0 || m_chosen.vehicle >= static_cast<int>(vehicles.size())) {
        return;
    }
    m_list->DeleteAllItems();
    const CRecDx& vehicle = *vehicles[static_cast<std::size_t>(m_chosen.vehicle)];
    if (vehicle.m_text[CRecDx::Tipo].empty()) {
        m_host.ShowNoVehicle();
        return;
    }
    if (m_chosen.category < 0 || m_chosen.category >= kCategoryCount) {
        return;
    }
    const ProgressShown progress(m_progress);
    const auto category = static_cast<Category>(m_chosen.category);
    const EntryArray& entries = vehicle.Entries(category);
    const int n = static_cast<int>(entries.size());
    m_list->SetAllItems(
        EntryRows(entries, category == Category::Carburante, m_list->GetColumnCount()));
    // Stepping row by row would end at the same place: the bar stops at its maximum.
    if (n > 0) {
        m_progress.setValue(std::min(n, m_progress.maximum()));
    }

    m_host.ShowVehicle(vehicle);

    if (m_list->GetItemCount() > 0) {
        const int last = m_list->GetItemCount() - 1;
        m_list->EnsureVisible(last);
        m_list->SetItemState(last, ReportListView::Selected | ReportListView::Focused);
        m_list->SetSelectionMark(last);
    }
}

bool EntryListPanel::TakeFocus() {
    const int count = m_list->GetItemCount();
    if (count == 0) {
        return false;
    }
    m_list->setFocus();
    m_list->SetItemState(count - 1, ReportListView::Selected | ReportListView::Focused);
    return true;
}

void EntryListPanel::OnClick() {
    const int last = LastSelectedRow(*m_list);
    if (last >= 0) {
        m_chosen.entry = last;
    }
    m_chosen.entry = std::max(m_chosen.entry, -1);
}

// A double click opens the entry form on the row last clicked and writes the
// texts back into the entry of the chosen vehicle.
void EntryListPanel::OnDblClk() {
    m_host.ReadBackBoundValues();
    EntryArray* entries = ShownEntries();
    if (entries == nullptr || m_chosen.entry < 0 ||
        m_chosen.entry >= static_cast<int>(entries->size())) {
        return;
    }
    CRecDx& vehicle = *m_session.Vehicles()[static_cast<std::size_t>(m_chosen.vehicle)];
    const auto category = static_cast<Category>(m_chosen.category);

    Crec form([this] { return m_host.Now(); }, &m_host.Prompts(), m_list->window());
    for (int f = 0; f < CRecSx::kFieldCount; ++f) {
        form.m_value[static_cast<std::size_t>(f)] =
            vehicle.GetEntryText(category, m_chosen.entry, f);
    }
    form.m_label = EntryLabels(category);
    if (category == Category::Carburante) {
        form.ShowFillUpMarks();
    }

    // Saved whatever the answer; the save ends the category with a blank entry
    // again, so a filled-in blank row is followed by a new one.
    const auto show = [this] {
        m_chosen.entry = -1;
        Fill();
    };
    if (m_host.Prompts().RunModal(form) != QDialog::Accepted) {
        SaveThenShow([this] { SaveRegister(m_session); }, show);
        return;
    }
    EntryTexts before;
    bool blank = true;
    for (int f = 0; f < CRecSx::kFieldCount; ++f) {
        before[static_cast<std::size_t>(f)] = vehicle.GetEntryText(category, m_chosen.entry, f);
        blank = blank && before[static_cast<std::size_t>(f)].empty();
    }
    const PaidDeadline paid = PaysADeadline(category, before, form.m_value);
    const std::optional<EntryTexts> next =
        paid != PaidDeadline::None ? AskNextDeadline(vehicle, category, paid, form.m_value)
                                   : std::nullopt;
    const QString label = next ? EntryChangeLabel(QStringLiteral("pagamento di una spesa"),
                                                  category, vehicle.m_text[CRecDx::Targa]) +
                                     QStringLiteral(" e prossima scadenza")
                               : EntryChangeLabel(blank ? QStringLiteral("aggiunta di una spesa")
                                                        : QStringLiteral("modifica di una spesa"),
                                                  category, vehicle.m_text[CRecDx::Targa]);
    const auto change = [&] {
        // All five texts go back, the unlabelled ones too.
        for (int f = 0; f < CRecSx::kFieldCount; ++f) {
            vehicle.SetEntryText(category, m_chosen.entry, f,
                                 form.m_value[static_cast<std::size_t>(f)]);
        }
        // The next deadline goes where a new entry goes, the blank last row.
        if (next) {
            vehicle.EnsureBlankEntry(category);
            const int last = static_cast<int>(vehicle.Entries(category).size()) - 1;
            for (int f = 0; f < CRecSx::kFieldCount; ++f) {
                vehicle.SetEntryText(category, last, f, (*next)[static_cast<std::size_t>(f)]);
            }
        }
    };
    SaveThenShow([&] { ChangeRegister(m_session, label.toStdString(), change); }, show);
}

// Once a deadline is paid, the form opens again as "Prossima scadenza" on the
// next one, prefilled, so that paying and the next deadline are saved, and
// undone, as one change. The next deadline is proposed from the vehicle as
// the edit `paidTexts` of the chosen entry leaves it. Empty when nothing is
// to be added (nothing to propose, or Annulla).
std::optional<EntryTexts> EntryListPanel::AskNextDeadline(const CRecDx& vehicle, Category category,
                                                          PaidDeadline paid,
                                                          const EntryTexts& paidTexts) {
    CRecDx edited = vehicle;
    for (int f = 0; f < CRecSx::kFieldCount; ++f) {
        edited.SetEntryText(category, m_chosen.entry, f, paidTexts[static_cast<std::size_t>(f)]);
    }
    const std::optional<EntryTexts> proposed =
        ProposeNextDeadline(edited, category, m_chosen.entry, paid, m_host.Now());
    if (!proposed) {
        return std::nullopt;
    }
    Crec form([this] { return m_host.Now(); }, &m_host.Prompts(), m_list->window());
    form.setWindowTitle(QStringLiteral("Prossima scadenza"));
    form.m_value = *proposed;
    form.m_label = EntryLabels(category);
    if (m_host.Prompts().RunModal(form) != QDialog::Accepted) {
        return std::nullopt;
    }
    return form.m_value;
}

// Enter opens the form on the selected entry, Delete removes the selected
// entries, Insert puts a blank entry before the selected one, Ctrl+C and
// Ctrl+V copy and paste the five texts of an entry.
void EntryListPanel::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // As a double click on the selected row.
        if (m_list->GetNextSelectedItem(-1) >= 0) {
            OnClick();
            OnDblClk();
        }
    } else if (key == Qt::Key_Delete) {
        DeleteSelected();
    } else if (key == Qt::Key_Insert) {
        InsertBlank();
    } else if (control && key == Qt::Key_C) {
        Copy();
    } else if (control && key == Qt::Key_V && m_hasCopiedEntry) {
        // Before the first copy there is nothing to paste; an entry is never
        // emptied by a stray Ctrl+V.
        Paste();
    }
}

// Saves by `save`, then fills the list again, whether or not the save worked.
void EntryListPanel::SaveAndRefill(const std::function<void()>& save) {
    const int top = m_list->GetTopIndex();
    SaveThenShow(save, [this, top] {
        Fill();
        RestoreEntryPage(*m_list, top);
    });
}

void EntryListPanel::DeleteSelected() {
    EntryArray* entries = ShownEntries();
    if (entries == nullptr) {
        return; // no vehicle chosen: nothing to delete, nothing to ask
    }
    const auto category = static_cast<Category>(m_chosen.category);
    const int count = SelectedEntryCount(*m_list, *entries);
    if (count == 0 && m_list->GetNextSelectedItem(-1) >= 0) {
        return; // the blank row alone: nothing to delete, nothing to ask
    }
    if (!m_host.Prompts().AskYesNo(m_list->window(), EntriesDeleteQuestion(count, category),
                                   UserPrompts::Icon::None, UserPrompts::DefaultAnswer::No)) {
        return;
    }
    m_host.ShowBoundValues();
    const std::string label =
        EntryChangeLabel(count == 1 ? QStringLiteral("eliminazione di una spesa")
                                    : QStringLiteral("eliminazione di %1 spese").arg(count),
                         category, ShownPlate())
            .toStdString();
    SaveAndRefill([&] {
        ChangeRegister(m_session, label, [&] {
            // Rows keep the numbers they had before the first removal;
            // `removed` makes up for the entries already gone.
            int removed = 0;
            for (int row = m_list->GetNextSelectedItem(-1); row >= 0;
                 row = m_list->GetNextSelectedItem(row)) {
                const int index = row - removed;
                if (index >= 0 && index < static_cast<int>(entries->size()) &&
                    !IsTrailingBlank(*entries, index)) {
                    entries->erase(entries->begin() + index);
                    ++removed;
                }
            }
        });
    });
}

void EntryListPanel::InsertBlank() {
    m_host.ShowBoundValues();
    const int row = LastSelectedRow(*m_list);
    EntryArray* entries = ShownEntries();
    if (entries == nullptr) {
        return;
    }
    if (row < 0 || row >= static_cast<int>(entries->size())) {
        SaveAndRefill([this] { SaveRegister(m_session); });
        return;
    }
    const std::string label =
        EntryChangeLabel(QStringLiteral("inserimento di una spesa vuota"),
                         static_cast<Category>(m_chosen.category), ShownPlate())
            .toStdString();
    SaveAndRefill([&] {
        ChangeRegister(m_session, label,
                       [&] { entries->insert(entries->begin() + row, CRecSx()); });
    });
}

void EntryListPanel::Copy() {
    m_host.ShowBoundValues();
    const int row = LastSelectedRow(*m_list);
    if (ShownEntries() == nullptr || row < 0) {
        return;
    }
    const CRecDx& vehicle = *m_session.Vehicles()[static_cast<std::size_t>(m_chosen.vehicle)];
    QStringList cells;
    for (int f = 0; f < CRecSx::kFieldCount; ++f) {
        m_copiedEntry[static_cast<std::size_t>(f)] =
            vehicle.GetEntryText(static_cast<Category>(m_chosen.category), row, f);
        // A tab or a line end inside a text would split the spreadsheet's cells.
        QString cell = QString::fromStdU16String(m_copiedEntry[static_cast<std::size_t>(f)]);
        cell.replace(QLatin1Char('\t'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        cells << cell;
    }
    m_hasCopiedEntry = true;
    // The system clipboard gets the five texts as one tab-separated line, as a
    // spreadsheet takes a row; the paste inside the program uses its own copy.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(cells.join(QLatin1Char('\t')));
    }
}

void EntryListPanel::Paste() {
    m_host.ShowBoundValues();
    const int row = LastSelectedRow(*m_list);
    if (ShownEntries() == nullptr || row < 0) {
        return;
    }
    const auto category = static_cast<Category>(m_chosen.category);
    CRecDx& vehicle = *m_session.Vehicles()[static_cast<std::size_t>(m_chosen.vehicle)];
    const std::string label =
        EntryChangeLabel(QStringLiteral("incolla su una spesa"), category, ShownPlate())
            .toStdString();
    m_host.ShowBoundValues();
    SaveThenShow(
        [&] {
            m_host.ChangeVehiclesAndReload(label, [&] {
                for (int f = 0; f < CRecSx::kFieldCount; ++f) {
                    vehicle.SetEntryText(category, row, f,
                                         m_copiedEntry[static_cast<std::size_t>(f)]);
                }
            });
        },
        [this] { Fill(); });
}
