// The charts of the chosen vehicle and the printing of what the summary box
// shows, both offered in the window's context menu (and F2, Ctrl+P).

#include "app/garagiona_dlg.h"
#include "ui/charts_window.h"
#include "ui/summary_print.h"

#include <QAction>
#include <QMenu>

const CRecDx* CGARAGIONADlg::ChosenVehicle() {
    const CRecDx* vehicle = SelectedVehicleRecord();
    // The trailing blank row is no vehicle yet.
    if (vehicle == nullptr ||
        (vehicle->m_text[CRecDx::Targa].empty() && vehicle->m_text[CRecDx::Tipo].empty())) {
        return nullptr;
    }
    return vehicle;
}

void CGARAGIONADlg::AddChartsAndPrintItems(QMenu& menu) {
    QAction* charts = menu.addAction(QStringLiteral("&Grafici..."));
    charts->setObjectName(QStringLiteral("chartsItem"));
    charts->setShortcut(QKeySequence(Qt::Key_F2));
    charts->setEnabled(ChosenVehicle() != nullptr);
    connect(charts, &QAction::triggered, this, [this] { OnCharts(); });
    QAction* print = menu.addAction(QStringLiteral("&Stampa..."));
    print->setObjectName(QStringLiteral("printItem"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, [this] { OnPrint(); });
}

void CGARAGIONADlg::OnCharts() {
    Guard([this] {
        const CRecDx* vehicle = ChosenVehicle();
        if (vehicle == nullptr) {
            return;
        }
        ChartsWindow charts(*vehicle, this);
        Prompts().RunModal(charts);
    });
}

void CGARAGIONADlg::OnPrint() {
    Guard([this] {
        // The box shows the chosen vehicle's expense summary once a vehicle
        // is chosen, the deadlines before.
        const CRecDx* vehicle = ChosenVehicle();
        const SummaryPage page{vehicle == nullptr ? QStringLiteral("Scadenze")
                                                  : VehicleHeading(vehicle->m_text[CRecDx::Targa],
                                                                   vehicle->m_text[CRecDx::Tipo]),
                               HeadingDate(Now()), m_summaryText};
        PrintSummaryPage(page, this,
                         [this](QDialog& dialog) { return Prompts().RunModal(dialog); });
    });
}
