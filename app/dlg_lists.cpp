// The two lists and the category buttons: the window forwards to the vehicle
// and entry panels, and shows what follows the chosen vehicle: the caption
// and the summary box, with the expense summary of the selected vehicle or,
// at start-up and with no vehicle chosen, the deadlines of all vehicles, by
// date and by odometer.

#include "app/garagiona_dlg.h"

#include "datafile/register_session.h"
#include "platform/record_text.h"
#include "platform/report_list_view.h"
#include "reports/deadline_summary.h"
#include "reports/expense_summary.h"
#include "reports/household_summary.h"
#include "ui/entry_list_panel.h"
#include "ui/vehicle_list_panel.h"

#include <cstddef>
#include <utility>

void CGARAGIONADlg::FillVehicleList() {
    m_vehiclePanel->Fill();
}

void CGARAGIONADlg::SelectVehicleRow(int row) {
    m_vehiclePanel->SelectRow(row);
}

void CGARAGIONADlg::RestoreTopRow(int n) {
    m_vehiclePanel->RestoreTopRow(n);
}

void CGARAGIONADlg::OnVehicleListClick() {
    m_vehiclePanel->OnClick();
}

void CGARAGIONADlg::OnVehicleListDblClk() {
    m_vehiclePanel->OnDblClk();
}

void CGARAGIONADlg::OnVehicleListKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    Guard([&] { m_vehiclePanel->OnKeyDown(key, modifiers); });
}

void CGARAGIONADlg::ChangeVehiclesAndReload(std::string label,
                                            const std::function<void()>& change) {
    m_vehiclePanel->ChangeAndReload(std::move(label), change);
}

void CGARAGIONADlg::BuildEntryColumns() {
    m_entryPanel->BuildColumns();
}

void CGARAGIONADlg::FillEntryList() {
    m_entryPanel->Fill();
}

// With a vehicle chosen, the keyboard goes on in the entry list, on its
// blank row, so that Enter opens a new entry of the category and Delete acts
// on entries. Without one there are no entries: the vehicle list keeps the focus.
void CGARAGIONADlg::OnCategoryClicked() {
    BuildEntryColumns();
    FillEntryList();
    const bool vehicleChosen = SelectedVehicleRecord() != nullptr;
    m_vehiclePanel->SelectRow(m_selVehicle, !vehicleChosen);
    if (vehicleChosen && !m_entryPanel->TakeFocus()) {
        m_vehicleList->setFocus();
    }
}

void CGARAGIONADlg::OnEntryListClick() {
    m_entryPanel->OnClick();
}

void CGARAGIONADlg::OnEntryListDblClk() {
    m_entryPanel->OnDblClk();
}

void CGARAGIONADlg::OnEntryListKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    Guard([&] { m_entryPanel->OnKeyDown(key, modifiers); });
}

void CGARAGIONADlg::ShowVehicle(const CRecDx& vehicle) {
    setWindowTitle(QStringLiteral("GARAGIONA: ") + RecordText(vehicle.m_text[CRecDx::Targa]) +
                   QStringLiteral(" - ") + RecordText(vehicle.m_text[CRecDx::Tipo]));
    BuildExpenseSummary();
}

void CGARAGIONADlg::ShowNoVehicle() {
    setWindowTitle(QStringLiteral("GARAGIONA"));
    BuildDeadlineSummary();
}

CRecDx* CGARAGIONADlg::SelectedVehicleRecord() {
    if (m_selVehicle < 0 || m_selVehicle >= static_cast<int>(m_vehicles.size())) {
        return nullptr;
    }
    return m_vehicles[static_cast<std::size_t>(m_selVehicle)].get();
}

void CGARAGIONADlg::BuildExpenseSummary() {
    if (m_selVehicle < 0) {
        // The box keeps its text until the next showing of the bound values.
        m_summaryText.clear();
        m_summaryOfVehicle = false;
        m_summaryOfHousehold = false;
        return;
    }
    const ExpenseSummary summary =
        BuildExpenseSummaryText(*m_vehicles.at(static_cast<std::size_t>(m_selVehicle)), Now());
    // The summary is shown even when the start date cannot be read, only
    // without the days lines, so the box never keeps another vehicle's figures.
    m_summaryText = summary.text;
    m_summaryOfVehicle = true;
    m_summaryOfHousehold = false;
    if (!summary.startDateError.empty()) {
        Prompts().ShowMessage(this, QString::fromStdString(summary.startDateError),
                              QStringLiteral("GARAGIONA"), UserPrompts::Icon::Exclamation);
    }
    ShowBoundValues();
}

void CGARAGIONADlg::BuildDeadlineSummary() {
    m_summaryText = BuildStartupDeadlineText(m_vehicles, Now());
    m_summaryOfVehicle = false;
    m_summaryOfHousehold = false;
    ShowBoundValues();
}

void CGARAGIONADlg::BuildHouseholdSummary() {
    m_summaryText = BuildHouseholdSummaryText(m_vehicles, Now());
    m_summaryOfVehicle = false;
    m_summaryOfHousehold = true;
    ShowBoundValues();
}
