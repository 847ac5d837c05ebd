// The entry list in the real main window, offscreen: one refill of a large
// category, and the two round trips an edit causes (an entry edit saves and
// refills; a paste saves, reloads and refills both lists).

#include "app/garagiona_dlg.h"
#include "bench/support/register_generator.h"
#include "platform/report_list_view.h"
#include "records/register_file.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// Nobody answers: every message is dropped, every question is Yes, every form Cancel.
class SilentPrompts : public UserPrompts {
public:
    void ShowMessage(QWidget*, const QString&, const QString&, Icon) override {}
    bool AskYesNo(QWidget*, const QString&, Icon) override { return true; }
    int RunModal(QDialog&) override { return QDialog::Rejected; }
};

// A main window started on a generated register, with the first vehicle
// chosen and its Carburante entries listed (the category with fuel figures).
class WindowOnRegister {
public:
    WindowOnRegister(int vehicles, int entriesPerCategory) {
        if (!m_dir.isValid()) {
            throw std::runtime_error("no temporary folder");
        }
        SaveDataFile(QDir(m_dir.path()).filePath(QStringLiteral("Garagiona.txt")).toStdString(),
                     GenerateRegister(vehicles, entriesPerCategory));
        DlgEnvironment env;
        env.exeDir = m_dir.path();
        env.clock = [] { return std::time_t{1767225600}; }; // 1 January 2026
        env.prompts = &m_prompts;
        env.screenWidth = 1920;
        env.screenHeight = 1080;
        m_dlg = std::make_unique<CGARAGIONADlg>(env);
        m_dlg->OnInitDialog();
        m_dlg->show();

        auto* vehicleList = m_dlg->findChild<ReportListView*>(QStringLiteral("vehicleList"));
        auto* fuel = m_dlg->findChild<QRadioButton*>(QStringLiteral("radioCarburante"));
        if (vehicleList == nullptr || fuel == nullptr) {
            throw std::runtime_error("main window controls not found");
        }
        vehicleList->SetItemState(0, ReportListView::Selected);
        m_dlg->OnVehicleListClick();
        fuel->click();
        m_entryList = m_dlg->findChild<ReportListView*>(QStringLiteral("entryList"));
    }

    CGARAGIONADlg& Dlg() { return *m_dlg; }
    int EntryRows() const { return m_entryList->GetItemCount(); }

private:
    QTemporaryDir m_dir;
    SilentPrompts m_prompts;
    std::unique_ptr<CGARAGIONADlg> m_dlg;
    ReportListView* m_entryList = nullptr;
};

void BM_FillEntryList10000(benchmark::State& state) {
    WindowOnRegister window(1, 10000);
    for (auto _ : state) {
        window.Dlg().FillEntryList();
    }
    state.counters["rows"] = window.EntryRows();
}
BENCHMARK(BM_FillEntryList10000)->Unit(benchmark::kMillisecond);

// After an entry edit: SaveData, then FillEntryList; the register is not reloaded.
void BM_EntryEditRoundTrip100000(benchmark::State& state) {
    WindowOnRegister window(1000, 20);
    for (auto _ : state) {
        window.Dlg().SaveData();
        window.Dlg().FillEntryList();
    }
    state.counters["rows"] = window.EntryRows();
}
BENCHMARK(BM_EntryEditRoundTrip100000)->Unit(benchmark::kMillisecond);

// After a paste: SaveData, LoadData, FillVehicleList, FillEntryList.
void BM_PasteRoundTrip100000(benchmark::State& state) {
    WindowOnRegister window(1000, 20);
    for (auto _ : state) {
        window.Dlg().SaveData();
        window.Dlg().LoadData();
        window.Dlg().FillVehicleList();
        window.Dlg().FillEntryList();
    }
    state.counters["rows"] = window.EntryRows();
}
BENCHMARK(BM_PasteRoundTrip100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
