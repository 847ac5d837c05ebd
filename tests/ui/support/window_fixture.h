#pragma once

#include "app/garagiona_dlg.h"
#include "datafile/register_file.h"
#include "records/rec_dx.h"
#include "scripted_prompts.h"
#include "temp_exe_dir.h"

#include <QSize>

#include <array>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>

class ReportListView;

// A fixed "now" for tests: 15 June 2024, 12:00 on the local clock.
std::time_t FixedNow();

// The main window over a temporary executable folder, with scripted prompts,
// the fixed clock and a fixed screen size.
class WindowFixture {
public:
    explicit WindowFixture(QSize screen = {1920, 1080});
    ~WindowFixture();

    // Constructs the window (again), runs its start-up and shows it.
    CGARAGIONADlg& Start();

    CGARAGIONADlg& Window() { return *m_window; }
    ReportListView& VehicleList();
    ReportListView& EntryList();

    TempExeDir dir;
    ScriptedPrompts prompts;
    ReadFunction readDataFile; // given to the window; the system's read when empty

private:
    QSize m_screen;
    std::unique_ptr<CGARAGIONADlg> m_window;
};

// Registers built and inspected in tests. A vehicle is given by its five texts.
using VehicleTexts = std::array<std::u16string, 5>;
VehicleArray MakeRegister(std::initializer_list<VehicleTexts> vehicles);
void WriteRegister(const QString& path, const VehicleArray& vehicles);
VehicleArray ReadRegister(const QString& path); // as the window loads it

// Mouse and list helpers.
void ClickRow(ReportListView& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClickRow(ReportListView& list, int row);
QStringList RowTexts(const ReportListView& list, int row);
