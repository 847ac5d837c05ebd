// Undo and redo: the session writes the state back and reads it into the
// register; the window shows the register restored, with the same vehicle
// chosen when it is still there.

#include "app/garagiona_dlg.h"

#include "datafile/register_session.h"
#include "platform/report_list_view.h"

const RegisterHistory& CGARAGIONADlg::History() const {
    return m_session.History();
}

void CGARAGIONADlg::OnUndo() {
    StepHistory(false);
}

void CGARAGIONADlg::OnRedo() {
    StepHistory(true);
}

// A step that fails leaves the register, the history and the lists as they were.
void CGARAGIONADlg::StepHistory(bool redo) {
    Guard([this, redo] {
        if (redo ? !m_session.CanRedo() : !m_session.CanUndo()) {
            return;
        }
        const CRecDx* chosen = SelectedVehicleRecord();
        const std::u16string plate(chosen != nullptr ? chosen->m_text[CRecDx::Targa] : u"");
        redo ? m_session.Redo() : m_session.Undo();
        ShowRestoredRegister(plate);
    });
}

// The same vehicle stays chosen when it is still there: by its plate, at its
// own row first, else at its row; the category never changes.
void CGARAGIONADlg::ShowRestoredRegister(const std::u16string& chosenPlate) {
    ReadBackBoundValues();
    FillVehicleList();
    const int count = static_cast<int>(m_vehicles.size());
    const auto plateAt = [this](int row) {
        return m_vehicles[static_cast<std::size_t>(row)]->m_text[CRecDx::Targa];
    };
    if (m_selVehicle >= 0 && (m_selVehicle >= count || plateAt(m_selVehicle) != chosenPlate)) {
        for (int row = 0; row < count; ++row) {
            if (!chosenPlate.empty() && plateAt(row) == chosenPlate) {
                m_selVehicle = row;
                break;
            }
        }
    }
    m_selEntry = -1;
    const CRecDx* vehicle = SelectedVehicleRecord();
    if (vehicle != nullptr && !vehicle->m_text[CRecDx::Tipo].empty()) {
        FillEntryList();
        SelectVehicleRow(m_selVehicle);
        return;
    }
    m_selVehicle = -1;
    m_entryList->DeleteAllItems();
    setWindowTitle(QStringLiteral("GARAGIONA"));
    BuildDeadlineSummary();
}
