#include "ui/context_menu.h"

#include "datafile/register_session.h"
#include "platform/autostart_entry.h"
#include "platform/summary_page.h"
#include "reports/entry_date_order.h"
#include "reports/vehicle_libretto.h"
#include "ui/calendar_command.h"
#include "ui/change_labels.h"
#include "ui/charts_window.h"
#include "ui/kept_calendar.h"
#include "ui/libretto_print.h"
#include "ui/program_import.h"
#include "ui/register_saving.h"
#include "ui/spreadsheet_command.h"
#include "ui/summary_print.h"
#include "ui/undo_actions.h"
#include "ui/vehicle_list_panel.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPoint>

#include <string>
#include <utility>

ContextMenu::ContextMenu(QWidget& window, RegisterSession& session, ChosenRows chosen,
                         ListHost& host, UndoActions& undoActions, VehicleListPanel& vehiclePanel,
                         ShownSummary summary, std::function<void()> about,
                         std::function<void()> household)
    : m_window(window), m_session(session), m_chosen(chosen), m_host(host),
      m_undoActions(undoActions), m_vehiclePanel(vehiclePanel), m_summary(summary),
      m_about(std::move(about)), m_household(std::move(household)),
      m_keptCalendar(std::make_unique<KeptCalendar>(window, session, host)) {}

ContextMenu::~ContextMenu() = default;

void ContextMenu::Open(const QPoint& globalPos) {
    // The window manager's menu cannot be extended from here, so the About
    // box is offered from the window's own context menu (and F1).
    QMenu menu(&m_window);
    menu.setToolTipsVisible(true); // the kept calendar's item names its file
    m_undoActions.Refresh();
    menu.addAction(&m_undoActions.Undo());
    menu.addAction(&m_undoActions.Redo());
    menu.addSeparator();
    QAction* about = menu.addAction(QStringLiteral("&Informazioni su GARAGIONA..."));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    AddChartsAndPrintItems(menu);
    QAction* sort = menu.addAction(QStringLiteral("Ordina per data"));
    sort->setObjectName(QStringLiteral("sortByDate"));
    sort->setEnabled(ChosenVehicle() != nullptr && m_chosen.category >= 0 &&
                     m_chosen.category < kCategoryCount);
    QObject::connect(sort, &QAction::triggered, &m_window, [this] { OnSortByDate(); });
    QAction* import = menu.addAction(QStringLiteral("Importa da un altro programma..."));
    import->setObjectName(QStringLiteral("importFromProgram"));
    QObject::connect(import, &QAction::triggered, &m_window, [this] { OnImportFromProgram(); });
    AddExportItems(menu);
    AddRemindersItem(menu);
    if (menu.exec(globalPos) == about) {
        m_about();
    }
}

const CRecDx* ContextMenu::ChosenVehicle() const {
    const VehicleArray& vehicles = std::as_const(m_session).Vehicles();
    const int row = m_chosen.vehicle;
    if (row < 0 || row >= static_cast<int>(vehicles.size())) {
        return nullptr;
    }
    const CRecDx* vehicle = vehicles[static_cast<std::size_t>(row)].get();
    // The trailing blank row is no vehicle yet.
    if (vehicle->m_text[CRecDx::Targa].empty() && vehicle->m_text[CRecDx::Tipo].empty()) {
        return nullptr;
    }
    return vehicle;
}

void ContextMenu::AddChartsAndPrintItems(QMenu& menu) {
    QAction* charts = menu.addAction(QStringLiteral("&Grafici..."));
    charts->setObjectName(QStringLiteral("chartsItem"));
    charts->setShortcut(QKeySequence(Qt::Key_F2));
    charts->setEnabled(ChosenVehicle() != nullptr);
    QObject::connect(charts, &QAction::triggered, &m_window, [this] { OnCharts(); });
    QAction* print = menu.addAction(QStringLiteral("&Stampa..."));
    print->setObjectName(QStringLiteral("printItem"));
    print->setShortcut(QKeySequence::Print);
    QObject::connect(print, &QAction::triggered, &m_window, [this] { OnPrint(); });
    QAction* libretto = menu.addAction(QStringLiteral("Stampa il libretto del veicolo..."));
    libretto->setObjectName(QStringLiteral("printLibretto"));
    libretto->setEnabled(ChosenVehicle() != nullptr);
    QObject::connect(libretto, &QAction::triggered, &m_window, [this] { OnPrintLibretto(); });
    QAction* household = menu.addAction(QStringLiteral("Riepilogo della famiglia"));
    household->setObjectName(QStringLiteral("householdSummary"));
    QObject::connect(household, &QAction::triggered, &m_window, [this] { OnHousehold(); });
}

void ContextMenu::OnPrintLibretto() {
    m_host.Guard([this] {
        const CRecDx* vehicle = ChosenVehicle();
        if (vehicle == nullptr) {
            return;
        }
        PrintLibretto(BuildLibretto(*vehicle, m_host.Now()), HeadingDate(m_host.Now()), &m_window,
                      [this](QDialog& dialog) { return m_host.Prompts().RunModal(dialog); });
    });
}

void ContextMenu::OnHousehold() {
    m_host.Guard([this] { m_household(); });
}

void ContextMenu::OnCharts() {
    m_host.Guard([this] {
        const CRecDx* vehicle = ChosenVehicle();
        if (vehicle == nullptr) {
            return;
        }
        ChartsWindow charts(*vehicle, &m_window);
        m_host.Prompts().RunModal(charts);
    });
}

void ContextMenu::OnPrint() {
    m_host.Guard([this] {
        // What the box shows, under its own heading: the chosen vehicle's
        // expense summary, the household's, or the deadlines.
        const CRecDx* vehicle = m_summary.ofVehicle ? ChosenVehicle() : nullptr;
        QString subject = QStringLiteral("Scadenze");
        if (m_summary.ofHousehold) {
            subject = QStringLiteral("Riepilogo della famiglia");
        } else if (vehicle != nullptr) {
            subject = VehicleHeading(vehicle->m_text[CRecDx::Targa], vehicle->m_text[CRecDx::Tipo]);
        }
        const SummaryPage page{subject, HeadingDate(m_host.Now()), m_summary.text};
        PrintSummaryPage(page, &m_window,
                         [this](QDialog& dialog) { return m_host.Prompts().RunModal(dialog); });
    });
}

// The entries of the category shown sorted by Data (reports/entry_date_order.h)
// as one undoable change; a list already in that order is left as it is.
void ContextMenu::OnSortByDate() {
    m_host.Guard([this] {
        m_host.ReadBackBoundValues();
        const CRecDx* chosen = ChosenVehicle();
        if (chosen == nullptr || m_chosen.category < 0 || m_chosen.category >= kCategoryCount) {
            return;
        }
        const auto category = static_cast<Category>(m_chosen.category);
        EntryArray sorted = chosen->Entries(category);
        if (!SortEntriesByDate(sorted)) {
            return;
        }
        const std::string label =
            EntryChangeLabel(QStringLiteral("ordinamento per data delle spese"), category,
                             chosen->m_text[CRecDx::Targa])
                .toStdString();
        CRecDx& vehicle = *m_session.Vehicles()[static_cast<std::size_t>(m_chosen.vehicle)];
        SaveThenShow(
            [&] {
                ChangeRegister(m_session, label,
                               [&] { vehicle.Entries(category) = std::move(sorted); });
            },
            [this] { m_host.FillEntryList(); });
    });
}

// The lists show the register as it is afterwards, whether or not its save
// worked.
void ContextMenu::OnImportFromProgram() {
    m_host.Guard([this] {
        SaveThenShow(
            [this] {
                ProgramImport(m_window, m_session, m_host.Prompts())
                    .Run(ChosenVehicle(), m_host.Now());
            },
            [this] {
                m_vehiclePanel.Fill();
                m_host.FillEntryList();
            });
    });
}

void ContextMenu::AddRemindersItem(QMenu& menu) {
    menu.addSeparator();
    QAction* reminders = menu.addAction(QStringLiteral("Avvisami delle scadenze all'accesso"));
    reminders->setObjectName(QStringLiteral("remindersAtLogin"));
    reminders->setCheckable(true);
    // The check is the file itself, so it also shows an entry removed or
    // made by hand since the last time.
    reminders->setChecked(AutostartEntryExists());
    QObject::connect(reminders, &QAction::toggled, &m_window,
                     [this](bool on) { OnRemindersAtLogin(on); });
}

void ContextMenu::OnRemindersAtLogin(bool on) {
    m_host.Guard([on] {
        if (on) {
            WriteAutostartEntry(QCoreApplication::applicationFilePath());
        } else {
            RemoveAutostartEntry();
        }
    });
}

void ContextMenu::AddExportItems(QMenu& menu) {
    menu.addSeparator();
    QAction* spreadsheet = menu.addAction(QStringLiteral("Esporta foglio di calcolo..."));
    spreadsheet->setObjectName(QStringLiteral("exportSpreadsheet"));
    QObject::connect(spreadsheet, &QAction::triggered, &m_window,
                     [this] { OnExportSpreadsheet(); });
    QAction* calendar = menu.addAction(QStringLiteral("Esporta scadenze nel calendario..."));
    calendar->setObjectName(QStringLiteral("exportCalendar"));
    QObject::connect(calendar, &QAction::triggered, &m_window, [this] { OnExportCalendar(); });
    QAction* kept = menu.addAction(QStringLiteral("Tieni aggiornato il calendario"));
    kept->setObjectName(QStringLiteral("keepCalendar"));
    kept->setCheckable(true);
    // The check is the configuration itself, which names the file kept.
    kept->setChecked(!m_keptCalendar->Path().isEmpty());
    if (kept->isChecked()) {
        kept->setToolTip(m_keptCalendar->Path());
    }
    QObject::connect(kept, &QAction::toggled, &m_window, [this](bool on) { OnKeepCalendar(on); });
}

void ContextMenu::OnExportSpreadsheet() {
    m_host.Guard([this] { SpreadsheetCommand(m_window, m_session, m_host).Run(); });
}

void ContextMenu::OnExportCalendar() {
    m_host.Guard([this] { CalendarCommand(m_window, m_session, m_host).Run(); });
}

void ContextMenu::OnKeepCalendar(bool on) {
    m_host.Guard([this, on] { m_keptCalendar->Set(on); });
}

void ContextMenu::RegisterChanged() {
    m_keptCalendar->RegisterChanged();
}
