// The two texts of the summary box: the expense summary of the selected
// vehicle and, at start-up, the deadlines of all vehicles, by date and by
// odometer.

#include "app/garagiona_dlg.h"
#include "reports/deadline_summary.h"
#include "reports/expense_summary.h"

#include <cstddef>

void CGARAGIONADlg::BuildExpenseSummary() {
    if (m_selVehicle < 0) {
        // The box keeps its text until the next showing of the bound values.
        m_summaryText.clear();
        m_summaryOfVehicle = false;
        return;
    }
    const ExpenseSummary summary =
        BuildExpenseSummaryText(*m_vehicles.at(static_cast<std::size_t>(m_selVehicle)), Now());
    // The summary is shown even when the start date cannot be read, only
    // without the days lines, so the box never keeps another vehicle's figures.
    m_summaryText = summary.text;
    m_summaryOfVehicle = true;
    if (!summary.startDateError.empty()) {
        Prompts().ShowMessage(this, QString::fromStdString(summary.startDateError),
                              QStringLiteral("GARAGIONA"), UserPrompts::Icon::Exclamation);
    }
    ShowBoundValues();
}

void CGARAGIONADlg::BuildDeadlineSummary() {
    m_summaryText = BuildStartupDeadlineText(m_vehicles, Now());
    m_summaryOfVehicle = false;
    ShowBoundValues();
}
