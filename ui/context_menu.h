#pragma once

#include "records/rec_dx.h"
#include "ui/list_host.h"

#include <functional>
#include <memory>
#include <string>

class KeptCalendar;
class QMenu;
class QPoint;
class QWidget;
class RegisterSession;
class UndoActions;
class VehicleListPanel;

// What the summary box shows, which "Stampa..." prints: the window's text,
// whether it is the chosen vehicle's expense summary (not the deadlines), and
// whether it is the household's summary.
struct ShownSummary {
    const std::u16string& text;
    const bool& ofVehicle;
    const bool& ofHousehold;
};

// The window's context menu: undo and redo, the About box, the charts of the
// chosen vehicle and the printing of what the summary box shows (also F2 and
// Ctrl+P), the entries of the category shown sorted by date, the import from
// another program, the spreadsheet and the calendar of the deadlines, the
// calendar kept up to date, the reminder at login (an autostart entry that
// runs the program with --notifica), the household's summary in the summary
// box, and the printing of the chosen vehicle's libretto. Each command runs inside the window's
// handler guard.
class ContextMenu {
public:
    // `about` opens the About box; `household` puts the household's summary
    // in the summary box.
    ContextMenu(QWidget& window, RegisterSession& session, ChosenRows chosen, ListHost& host,
                UndoActions& undoActions, VehicleListPanel& vehiclePanel, ShownSummary summary,
                std::function<void()> about, std::function<void()> household);
    ~ContextMenu();

    // Shows the menu at `globalPos` and runs the item chosen.
    void Open(const QPoint& globalPos);

    void OnCharts();                  // "Grafici...", F2: the charts of the chosen vehicle
    void OnPrint();                   // "Stampa...", Ctrl+P: what the summary box shows
    void OnHousehold();               // "Riepilogo della famiglia": in the summary box
    void OnPrintLibretto();           // "Stampa il libretto del veicolo...": the chosen one's
    void OnSortByDate();              // "Ordina per data": the entries shown, as one change
    void OnImportFromProgram();       // "Importa da un altro programma...": Fuelio, LubeLogger
    void OnRemindersAtLogin(bool on); // writes or removes the autostart entry
    void OnExportSpreadsheet();       // "Esporta foglio di calcolo..."
    void OnExportCalendar();          // "Esporta scadenze nel calendario..."
    void OnKeepCalendar(bool on);     // "Tieni aggiornato il calendario"
    // The register may have changed (the session's history told of it): the
    // calendar kept up to date follows.
    void RegisterChanged();

private:
    const CRecDx* ChosenVehicle() const; // the selected vehicle, not the blank row
    void AddChartsAndPrintItems(QMenu& menu);
    void AddRemindersItem(QMenu& menu); // "Avvisami delle scadenze all'accesso"
    void AddExportItems(QMenu& menu);   // the spreadsheet and the calendars

    QWidget& m_window;
    RegisterSession& m_session;
    ChosenRows m_chosen;
    ListHost& m_host;
    UndoActions& m_undoActions;
    VehicleListPanel& m_vehiclePanel;
    ShownSummary m_summary;
    std::function<void()> m_about;
    std::function<void()> m_household;
    std::unique_ptr<KeptCalendar> m_keptCalendar;
};
