#pragma once

#include "datafile/register_file.h"
#include "datafile/register_history.h"
#include "platform/user_prompts.h"
#include "records/rec_dx.h"
#include "ui/list_host.h"

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ContextMenu;
class EntryListPanel;
class FontSettings;
class RegisterSession;
class ReportListView;
class UndoActions;
class VehicleListPanel;
class WindowStartup;

// What the main window takes from its surroundings. The program passes the
// real ones; tests pass a temporary folder, a fixed clock, scripted prompts
// and a fixed screen size.
struct DlgEnvironment {
    QString exeDir;                     // folder of the data, settings and exchange files
    std::function<std::time_t()> clock; // current time; std::time(nullptr) when empty
    UserPrompts* prompts = nullptr;     // message boxes and modal forms; real ones when null
    int screenWidth = 0;                // screen size for the layout; the real screen when 0
    int screenHeight = 0;
    ReadFunction readDataFile; // every read of the data file; the system's read when empty
    // The session of the data file in exeDir, its folder's lock already taken
    // (the program's own run); when null the window makes one of its own.
    RegisterSession* session = nullptr;
};

// The main window: the register, the two lists, the summary box, the category
// buttons and the four buttons. The register is the session's; the lists are
// panels of their own (ui/vehicle_list_panel, ui/entry_list_panel), undo and
// redo one pair of actions (ui/undo_actions), the list font and colours
// (ui/font_settings), the context menu (ui/context_menu) and the start-up
// sequence (app/window_startup) classes of their own, to which the window
// forwards. Its own members are defined in four files: app/garagiona_dlg.cpp
// (its plumbing, bound values and keys), app/dlg_controls.cpp (the controls
// and their layout), app/dlg_lists.cpp (the lists, the caption and the
// summary box) and app/dlg_register.cpp (the data file, undo and redo, the
// exchange file, "Salva" and exit).
class CGARAGIONADlg : public QDialog, private ListHost {
    Q_OBJECT
public:
    explicit CGARAGIONADlg(DlgEnvironment env, QWidget* parent = nullptr);
    ~CGARAGIONADlg() override;

    // Start-up: loads the register and the display preferences and fills the
    // window. Runs inside the handler guard; returns after a reported error too.
    void OnInitDialog();
    // OnInitDialog, then the window's modal loop.
    int DoModal();

    // Showing and reading back the bound values: m_category with the radio
    // buttons, m_summaryText with the summary box.
    void ShowBoundValues() override;
    void ReadBackBoundValues() override;

    // Data file
    void LoadData();
    void SaveData();
    static bool FileExists(const QString& path);

    // Vehicle list
    void FillVehicleList();
    void SelectVehicleRow(int row);
    void RestoreTopRow(int n);

    // Entry list
    void BuildEntryColumns();
    void FillEntryList() override;

    // Reports
    void BuildExpenseSummary();
    void BuildDeadlineSummary();
    void BuildHouseholdSummary(); // all the vehicles' spending, year by year

    // Exchange file
    void ImportExchangeFile(const QString& path);

    // Layout and font
    void LayoutControls(int width, int height);
    void SaveLayoutAndApplyFont();
    // The entry-list column widths into the settings file, each column that
    // does not exist as 0.
    void StoreColumnWidths();

    // Handlers (each runs inside the handler guard)
    void OnExit();
    void OnSave();
    void OnAbout();
    void OnCharts();                  // "Grafici...", F2: the charts of the chosen vehicle
    void OnPrint();                   // "Stampa...", Ctrl+P: what the summary box shows
    void OnRemindersAtLogin(bool on); // writes or removes the autostart entry
    void OnImportFromProgram();       // "Importa da un altro programma...": Fuelio, LubeLogger
    void OnExportSpreadsheet();       // "Esporta foglio di calcolo...": the register as .xlsx
    void OnExportCalendar();          // "Esporta scadenze nel calendario...": the deadlines as .ics
    void OnKeepCalendar(bool on);     // "Tieni aggiornato il calendario"
    void OnFontSettings();
    void OnExport();
    void OnVehicleListClick();
    void OnVehicleListDblClk();
    void OnVehicleListKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OnCategoryClicked();
    void OnEntryListClick();
    void OnEntryListDblClk();
    void OnEntryListKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OnUndo(); // Ctrl+Z: the register as before the last change, saved
    void OnRedo(); // Ctrl+Y, Ctrl+Shift+Z: the change undone last made again, saved

    // Read-only access for tests and benchmarks
    const VehicleArray& Vehicles() const { return m_vehicles; }
    int SelectedVehicle() const { return m_selVehicle; }
    int SelectedEntry() const { return m_selEntry; }
    int CurrentCategory() const { return m_category; }
    const std::u16string& SummaryText() const { return m_summaryText; }
    const std::array<int, 5>& ColumnWidths() const { return m_colWidths; }
    QString DataFilePath() const;
    QString ExchangeFilePath() const;
    const RegisterHistory& History() const;
    // However the window ends (Escape, the close box, the exit button), column
    // widths the user dragged are kept in the settings file.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override; // fits the frame into the laid-out screen

private:
    // The start-up sets the window's own state, in the order of its start.
    friend class WindowStartup;

    void CreateControls();
    void ConnectHandlers();
    void OpenContextMenuFromKeyboard(); // Shift+F10, as the Menu key
    CRecDx* SelectedVehicleRecord();
    void LoadDataAndStartHistory(); // the first read of the file: LoadData, the history anew
    void RetryDataFileRead();       // "Salva" after a failed read: the read and the lists again
    void StepHistory(bool redo);
    void ShowRestoredRegister(const std::u16string& chosenPlate);

    // What the list panels and the window's other parts ask of it
    bool Guard(const std::function<void()>& handler) override;
    UserPrompts& Prompts() override;
    std::time_t Now() const override;
    void ShowVehicle(const CRecDx& vehicle) override;
    void ShowNoVehicle() override;
    void ChangeVehiclesAndReload(std::string label, const std::function<void()>& change) override;

    DlgEnvironment m_env;
    std::unique_ptr<UserPrompts> m_ownPrompts; // the real prompts when env gives none
    QString m_exeDir;
    std::unique_ptr<RegisterSession> m_ownSession; // when env gives none
    RegisterSession& m_session;
    VehicleArray& m_vehicles; // the session's register

    // The panels and the window's other parts, and the controls owned by the
    // window as their Qt parent
    std::unique_ptr<VehicleListPanel> m_vehiclePanel;
    std::unique_ptr<EntryListPanel> m_entryPanel;
    std::unique_ptr<FontSettings> m_fontSettings;
    std::unique_ptr<ContextMenu> m_contextMenu;
    std::unique_ptr<WindowStartup> m_startup;
    UndoActions* m_undoActions = nullptr;
    ReportListView* m_vehicleList = nullptr;                       // 1040, the vehicle panel's
    ReportListView* m_entryList = nullptr;                         // 1041, the entry panel's
    QProgressBar* m_progress = nullptr;                            // 1033
    QPlainTextEdit* m_summaryEdit = nullptr;                       // 1174
    std::array<QRadioButton*, kCategoryCount> m_categoryButtons{}; // 1074..1078
    QButtonGroup* m_categoryGroup = nullptr;
    QGroupBox* m_buttonFrame = nullptr;
    QPushButton* m_exitButton = nullptr;     // 1027
    QPushButton* m_saveButton = nullptr;     // 1035
    QPushButton* m_settingsButton = nullptr; // 1044
    QPushButton* m_exportButton = nullptr;   // 1071

    // State
    int m_category = -1;
    std::u16string m_summaryText;
    bool m_summaryOfVehicle = false;   // the box shows a vehicle's expenses, not the deadlines
    bool m_summaryOfHousehold = false; // the box shows the household's summary
    int m_selVehicle = -1;
    int m_selEntry = -1;

    std::array<int, 5> m_colWidths{};
    QString m_iniPath;
    QSize m_layoutScreen;  // the screen size LayoutControls was given; empty before
    QPoint m_layoutOrigin; // the top left corner of the screen area the window fills
};
