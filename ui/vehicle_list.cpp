// The vehicle list: its rows, a click choosing the vehicle, a double click
// editing it in the vehicle form and the Delete key removing it. Every change
// is saved at once and the list rebuilt from the file.
//
// m_selVehicle is set only by a click. Keyboard moves, refills, reloads and
// deletions leave it as it is, so afterwards it may name another vehicle, or
// an index past the end; every use checks it against the register.

#include "app/garagiona_dlg.h"

#include "platform/progress_shown.h"
#include "platform/report_list_view.h"
#include "ui/change_labels.h"
#include "ui/delete_questions.h"
#include "ui/record_form.h"

#include <QProgressBar>

#include <algorithm>
#include <vector>

namespace {

constexpr std::array<const char16_t*, CRecDx::kFieldCount> kVehicleLabels = {
    u"Targa", u"Tipo", u"Immatricolazione", u"Intestatario", u"kW"};

} // namespace

void CGARAGIONADlg::FillVehicleList() {
    const ProgressShown progress(*m_progress);
    m_vehicleList->DeleteAllItems();
    // Nothing can change the bound values while the rows are written, so one
    // read back stands for one per row.
    ReadBackBoundValues();

    std::vector<std::vector<QString>> rows;
    rows.reserve(m_vehicles.size());
    for (const auto& vehicle : m_vehicles) {
        std::vector<QString> row;
        row.reserve(CRecDx::kFieldCount);
        for (const std::u16string& text : vehicle->m_text) {
            row.push_back(QString::fromStdU16String(text));
        }
        rows.push_back(std::move(row));
    }
    m_vehicleList->SetAllItems(std::move(rows));

    // Stepped row by row the bar would end here as well: full from row 100 on.
    if (!m_vehicles.empty()) {
        m_progress->setValue(std::min(static_cast<int>(m_vehicles.size()), m_progress->maximum()));
    }
}

void CGARAGIONADlg::SelectVehicleRow(int row) {
    m_vehicleList->setFocus();
    const int count = m_vehicleList->GetItemCount();
    if (count > 0) {
        const int visible = std::min(m_vehicleList->GetCountPerPage() - 2, count - 1);
        if (visible >= 0) {
            m_vehicleList->EnsureVisible(visible);
        }
    }
    // Row -1 marks every row.
    m_vehicleList->SetItemState(row, ReportListView::Selected | ReportListView::Focused);
    m_vehicleList->SetSelectionMark(row);
}

void CGARAGIONADlg::RestoreTopRow(int n) {
    const int count = m_vehicleList->GetItemCount();
    if (count > 0) {
        const int row = n + m_vehicleList->GetCountPerPage() - 2;
        if (row >= 0 && row < count) {
            m_vehicleList->EnsureVisible(row);
        }
    }
}

void CGARAGIONADlg::OnVehicleListClick() {
    Guard([this] {
        // The highest selected row; with none selected the choice stays.
        for (int row = m_vehicleList->GetNextSelectedItem(-1); row >= 0;
             row = m_vehicleList->GetNextSelectedItem(row)) {
            m_selVehicle = row;
        }
        if (SelectedVehicleRecord() != nullptr) {
            FillEntryList();
        }
    });
}

void CGARAGIONADlg::OnVehicleListDblClk() {
    Guard([this] {
        CRecDx* vehicle = SelectedVehicleRecord();
        if (vehicle == nullptr) {
            return;
        }
        CRecd form([this] { return Now(); }, &Prompts());
        for (std::size_t i = 0; i < kVehicleLabels.size(); ++i) {
            form.m_label[i] = kVehicleLabels[i];
            form.m_value[i] = vehicle->m_text[i];
        }
        if (Prompts().RunModal(form) == QDialog::Accepted) {
            const bool added = vehicle->m_text[CRecDx::Tipo].empty();
            const std::u16string plate = vehicle->m_text[CRecDx::Targa];
            for (int i = 0; i < CRecDx::kFieldCount; ++i) {
                vehicle->SetText(i, form.m_value[static_cast<std::size_t>(i)]);
            }
            NoteChange(
                added
                    ? VehicleChangeLabel(QStringLiteral("aggiunta"), vehicle->m_text[CRecDx::Targa])
                    : VehicleChangeLabel(QStringLiteral("modifica"),
                                         plate.empty() ? vehicle->m_text[CRecDx::Targa] : plate));
        }
        SaveVehiclesAndReload();
    });
}

void CGARAGIONADlg::OnVehicleListKeyDown(int key, Qt::KeyboardModifiers /*modifiers*/) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // As a double click on the selected row: the click chooses it, then the form opens.
        if (m_vehicleList->GetNextSelectedItem(-1) >= 0) {
            OnVehicleListClick();
            OnVehicleListDblClk();
        }
        return;
    }
    if (key != Qt::Key_Delete) {
        return;
    }
    Guard([this] {
        // The vehicle chosen by the last click goes, whichever row looks
        // selected; the question names it. Without a choice nothing goes and
        // nothing is asked.
        const CRecDx* vehicle = SelectedVehicleRecord();
        if (vehicle == nullptr ||
            !Prompts().AskYesNo(this, VehicleDeleteQuestion(*vehicle), UserPrompts::Icon::None,
                                UserPrompts::DefaultAnswer::No)) {
            return;
        }
        ShowBoundValues();
        const int top = m_vehicleList->GetTopIndex();
        NoteChange(
            VehicleChangeLabel(QStringLiteral("eliminazione"), vehicle->m_text[CRecDx::Targa]));
        m_vehicles.erase(m_vehicles.begin() + m_selVehicle);
        SaveThenShow([this] { SaveVehiclesAndReload(); },
                     [this, top] {
                         FillEntryList();
                         RestoreTopRow(top + 1);
                     });
    });
}

// After a vehicle edit or deletion: save, read the file back and rebuild the
// rows. When the save fails the reload is skipped, so the file's old contents
// do not come back over the change; when the reload fails the register stays
// as saved. Either way the rows show the register as it is in memory, and
// the error goes on to the guard.
void CGARAGIONADlg::SaveVehiclesAndReload() {
    SaveThenShow(
        [this] {
            SaveData();
            LoadData();
        },
        [this] { FillVehicleList(); });
}
