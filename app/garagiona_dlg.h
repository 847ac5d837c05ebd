#pragma once

#include "platform/user_prompts.h"
#include "records/rec_dx.h"
#include "records/register_file.h"
#include "records/register_history.h"

#include <QDialog>
#include <QFont>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

class QButtonGroup;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ReportListView;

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
};

// The main window: the register, the two lists, the summary box, the category
// buttons and the four buttons. Its members are defined in several files, one
// per concern: app/ (state, start-up, layout, Salva, exit, font, reports,
// exchange) and ui/ (vehicle list, entry list, entry editing, entry keys).
class CGARAGIONADlg : public QDialog {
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
    void ShowBoundValues();
    void ReadBackBoundValues();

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
    void FillEntryList();

    // Reports
    void BuildExpenseSummary();
    void BuildDeadlineSummary();

    // Exchange file
    void ImportExchangeFile(const QString& path);

    // Layout and font
    void LayoutControls(int width, int height);
    void SaveLayoutAndApplyFont();

    // Handlers (each runs inside the handler guard)
    void OnExit();
    void OnSave();
    void OnAbout();
    void OnCharts();                  // "Grafici...", F2: the charts of the chosen vehicle
    void OnPrint();                   // "Stampa...", Ctrl+P: what the summary box shows
    void OnRemindersAtLogin(bool on); // writes or removes the autostart entry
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
    const RegisterHistory& History() const { return m_history; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override; // fits the frame into the laid-out screen

private:
    void CreateControls();
    void AddRemindersItem(QMenu& menu); // "Avvisami delle scadenze all'accesso"
    void AddChartsAndPrintItems(QMenu& menu);
    const CRecDx* ChosenVehicle(); // the selected vehicle, not the blank row
    void ConnectHandlers();
    bool Guard(const std::function<void()>& handler);
    std::time_t Now() const;
    UserPrompts& Prompts();
    QFont CreateListFont(bool withEffects) const;
    void ApplyFontAndColours();
    CRecDx* SelectedVehicleRecord();
    void SaveVehiclesAndReload(); // SaveData, LoadData, FillVehicleList (vehicle list)
    void RetryDataFileRead();     // "Salva" after a failed read: LoadData and the lists again
    // Runs `save`, then `show` whether or not the save worked, so that the
    // lists always show the register in memory; a failed save's error then
    // goes on to the guard.
    static void SaveThenShow(const std::function<void()>& save, const std::function<void()>& show);

    // Undo, redo and the daily backup (app/dlg_history.cpp)
    void CheckDataFileWasRead() const;    // throws while saving is refused
    void NoteChange(const QString& what); // names the change the next save records
    void StartHistory(bool fromFile);     // after a load: the first state, now or at the first save
    void WriteDataBytes(const std::string& bytes); // daily backup, then the atomic write
    void RecordSaved(std::string bytes);
    void StepHistory(bool redo);
    void ShowRestoredRegister(const std::u16string& chosenPlate);
    bool OnUndoRedoKey(int key, Qt::KeyboardModifiers modifiers);
    void AddUndoItems(QMenu& menu); // "Annulla: ..." and "Ripeti: ..."

    DlgEnvironment m_env;
    std::unique_ptr<UserPrompts> m_ownPrompts; // the real prompts when env gives none

    // Controls (owned by the window as their Qt parent)
    ReportListView* m_vehicleList = nullptr;                       // 1040
    ReportListView* m_entryList = nullptr;                         // 1041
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
    VehicleArray m_vehicles;
    int m_selVehicle = -1;
    int m_selEntry = -1;
    int m_entryColumnCount = 0;
    std::array<std::u16string, 5> m_copiedEntry;
    bool m_hasCopiedEntry = false; // a paste before any copy does nothing
    // Why the last read of the data file failed (the file being there, not
    // damaged); empty once a read has gone through. While it is set nothing
    // is saved over the file.
    std::string m_dataFileReadFailure;
    RegisterHistory m_history;
    QString m_pendingChange;        // a change made in memory and not yet saved
    bool m_historyFromFile = false; // the first state is the file as the first save finds it
    bool m_backupFailureReported = false;

    QFont m_font;
    std::u16string m_fontName = u"Comic Sans Ms";
    int m_fontSize = 100;
    int m_fontWeight = 100;
    std::uint8_t m_fontItalic = 0;
    std::uint8_t m_fontUnderline = 0;
    std::uint8_t m_fontStrikeout = 0;
    std::uint32_t m_fontColor = 0; // 0x00BBGGRR
    std::array<int, 5> m_colWidths{};
    QString m_exeDir;
    QString m_iniPath;
    QSize m_layoutScreen; // the screen size LayoutControls was given; empty before
};
