// The window's context menu: undo and redo, the About box, the charts of the
// chosen vehicle and the printing of what the summary box shows (also F2 and
// Ctrl+P), and the reminder at login (an autostart entry that runs the
// program with --notifica).

#include "app/garagiona_dlg.h"

#include "platform/autostart_entry.h"
#include "platform/summary_page.h"
#include "ui/charts_window.h"
#include "ui/program_import.h"
#include "ui/register_saving.h"
#include "ui/summary_print.h"
#include "ui/undo_actions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>

void CGARAGIONADlg::contextMenuEvent(QContextMenuEvent* event) {
    // The window manager's menu cannot be extended from here, so the About
    // box is offered from the window's own context menu (and F1).
    QMenu menu(this);
    m_undoActions->Refresh();
    menu.addAction(&m_undoActions->Undo());
    menu.addAction(&m_undoActions->Redo());
    menu.addSeparator();
    QAction* about = menu.addAction(QStringLiteral("&Informazioni su GARAGIONA..."));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    AddChartsAndPrintItems(menu);
    QAction* import = menu.addAction(QStringLiteral("Importa da un altro programma..."));
    import->setObjectName(QStringLiteral("importFromProgram"));
    connect(import, &QAction::triggered, this, [this] { OnImportFromProgram(); });
    AddRemindersItem(menu);
    if (menu.exec(event->globalPos()) == about) {
        OnAbout();
    }
}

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
        // What the box shows, under its own heading: the chosen vehicle's
        // expense summary, or the deadlines.
        const CRecDx* vehicle = m_summaryOfVehicle ? ChosenVehicle() : nullptr;
        const SummaryPage page{vehicle == nullptr ? QStringLiteral("Scadenze")
                                                  : VehicleHeading(vehicle->m_text[CRecDx::Targa],
                                                                   vehicle->m_text[CRecDx::Tipo]),
                               HeadingDate(Now()), m_summaryText};
        PrintSummaryPage(page, this,
                         [this](QDialog& dialog) { return Prompts().RunModal(dialog); });
    });
}

// The lists show the register as it is afterwards, whether or not its save
// worked.
void CGARAGIONADlg::OnImportFromProgram() {
    Guard([this] {
        SaveThenShow([this] { ProgramImport(*this, m_session, Prompts()).Run(ChosenVehicle()); },
                     [this] {
                         FillVehicleList();
                         FillEntryList();
                     });
    });
}

void CGARAGIONADlg::AddRemindersItem(QMenu& menu) {
    menu.addSeparator();
    QAction* reminders = menu.addAction(QStringLiteral("Avvisami delle scadenze all'accesso"));
    reminders->setObjectName(QStringLiteral("remindersAtLogin"));
    reminders->setCheckable(true);
    // The check is the file itself, so it also shows an entry removed or
    // made by hand since the last time.
    reminders->setChecked(AutostartEntryExists());
    connect(reminders, &QAction::toggled, this, [this](bool on) { OnRemindersAtLogin(on); });
}

void CGARAGIONADlg::OnRemindersAtLogin(bool on) {
    Guard([on] {
        if (on) {
            WriteAutostartEntry(QCoreApplication::applicationFilePath());
        } else {
            RemoveAutostartEntry();
        }
    });
}
