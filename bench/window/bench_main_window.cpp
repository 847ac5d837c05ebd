// The real main window, offscreen, on registers of 1,000 to 1,000,000 entries
// (bench/support/register_sizes.h): the vehicle list and entry list refills,
// and the round trips an edit causes. An entry edit saves and refills the
// entry list; a vehicle edit, a vehicle deletion or a paste saves, reloads,
// and refills both lists.

#include "app/garagiona_dlg.h"
#include "bench/support/register_generator.h"
#include "bench/support/register_sizes.h"
#include "datafile/archive_writer.h"
#include "datafile/register_file.h"
#include "platform/report_list_view.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

// Nobody answers: every message is dropped, every question is Yes, every form Cancel.
class SilentPrompts : public UserPrompts {
public:
    void ShowMessage(QWidget*, const QString&, const QString&, Icon) override {}
    bool AskYesNo(QWidget*, const QString&, Icon, DefaultAnswer) override { return true; }
    int RunModal(QDialog&) override { return QDialog::Rejected; }
};

// A main window started on a register, with the first vehicle chosen and its
// Carburante entries listed (the category with fuel figures).
class WindowOnRegister {
public:
    explicit WindowOnRegister(const VehicleArray& vehicles) {
        if (!m_dir.isValid()) {
            throw std::runtime_error("no temporary folder");
        }
        SaveDataFile(DataFile(), vehicles);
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
        m_entryList = m_dlg->findChild<ReportListView*>(QStringLiteral("entryList"));
        if (vehicleList == nullptr || fuel == nullptr || m_entryList == nullptr) {
            throw std::runtime_error("main window controls not found");
        }
        m_vehicleList = vehicleList;
        vehicleList->SetItemState(0, ReportListView::Selected);
        m_dlg->OnVehicleListClick();
        fuel->click();
    }

    CGARAGIONADlg& Dlg() { return *m_dlg; }
    int EntryRows() const { return m_entryList->GetItemCount(); }
    int VehicleRows() const { return m_vehicleList->GetItemCount(); }
    std::string DataFile() const {
        return QDir(m_dir.path()).filePath(QStringLiteral("Garagiona.txt")).toStdString();
    }

private:
    QTemporaryDir m_dir;
    SilentPrompts m_prompts;
    std::unique_ptr<CGARAGIONADlg> m_dlg;
    ReportListView* m_vehicleList = nullptr;
    ReportListView* m_entryList = nullptr;
};

// The vehicle list of the whole register: n / 100 + 1 rows.
void FillVehicleList(benchmark::State& state, RegisterCache& registers) {
    WindowOnRegister window(registers.Get(state.range(0)));
    window.Dlg().FillVehicleList();
    for (auto _ : state) {
        window.Dlg().FillVehicleList();
    }
    state.counters["rows"] = window.VehicleRows();
    SetTimePerItem(state, window.VehicleRows(), "time_per_row");
}

// The entry list of the chosen vehicle, as after a click: 21 fuel rows and the
// vehicle's expense summary, whatever the size of the register.
void FillEntryList(benchmark::State& state, RegisterCache& registers) {
    WindowOnRegister window(registers.Get(state.range(0)));
    for (auto _ : state) {
        window.Dlg().FillEntryList();
    }
    state.counters["rows"] = window.EntryRows();
    SetTimePerItem(state, window.EntryRows(), "time_per_row");
}

// The entry list of a register that is one vehicle with n / 5 entries in every
// category: n / 5 + 1 fuel rows, each with its computed figures.
void FillEntryListOneVehicle(benchmark::State& state) {
    WindowOnRegister window(GenerateRegister(1, static_cast<int>(state.range(0) / 5)));
    window.Dlg().FillEntryList();
    for (auto _ : state) {
        window.Dlg().FillEntryList();
    }
    state.counters["rows"] = window.EntryRows();
    SetTimePerItem(state, window.EntryRows(), "time_per_row");
}

// After an entry edit: SaveData (with its fsync), then FillEntryList; the
// register is not reloaded.
void EntryEditRoundTrip(benchmark::State& state, RegisterCache& registers) {
    WindowOnRegister window(registers.Get(state.range(0)));
    auto roundTrip = [&] {
        window.Dlg().SaveData();
        window.Dlg().FillEntryList();
    };
    roundTrip(); // one before the timing: every size timed in the same steady state
    for (auto _ : state) {
        roundTrip();
    }
    SetTimePerItem(state, state.range(0));
}

// After a vehicle edit, a vehicle deletion or a paste: SaveData, LoadData,
// FillVehicleList, FillEntryList.
void ReloadRoundTrip(benchmark::State& state, RegisterCache& registers) {
    WindowOnRegister window(registers.Get(state.range(0)));
    auto roundTrip = [&] {
        window.Dlg().SaveData();
        window.Dlg().LoadData();
        window.Dlg().FillVehicleList();
        window.Dlg().FillEntryList();
    };
    roundTrip();
    for (auto _ : state) {
        roundTrip();
    }
    SetTimePerItem(state, state.range(0));
}

// For information only, never what the program does: the entry edit round
// trip with the data file written without fsync (bytes, temporary file,
// rename), to show what the sync costs in wall time.
void EntryEditRoundTripWithoutSync(benchmark::State& state, RegisterCache& registers) {
    WindowOnRegister window(registers.Get(state.range(0)));
    const std::string file = window.DataFile();
    const std::string temp = file + ".tmp";
    auto roundTrip = [&] {
        const std::string bytes = WriteArchive(window.Dlg().Vehicles());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) ==
                                            static_cast<ssize_t>(bytes.size());
        if (fd >= 0) {
            ::close(fd);
        }
        window.Dlg().FillEntryList();
        return written && ::rename(temp.c_str(), file.c_str()) == 0;
    };
    if (!roundTrip()) {
        state.SkipWithError("cannot write the data file");
        return;
    }
    for (auto _ : state) {
        roundTrip();
    }
    SetTimePerItem(state, state.range(0));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    RegisterCache registers;
    using namespace benchmark;
    RegisterBenchmark("BM_FillVehicleList", [&](State& s) { FillVehicleList(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_FillEntryList", [&](State& s) { FillEntryList(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_FillEntryListOneVehicle", FillEntryListOneVehicle)
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_EntryEditRoundTrip", [&](State& s) { EntryEditRoundTrip(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_ReloadRoundTrip", [&](State& s) { ReloadRoundTrip(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_EntryEditRoundTripWithoutSync_info",
                      [&](State& s) { EntryEditRoundTripWithoutSync(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
