// Load and save of the data file for registers of 1,000 to 1,000,000 entries
// (bench/support/register_sizes.h), and the peak memory of a process that
// loads one.
//
//   bench_data_file                                 run the benchmarks
//   bench_data_file --write-register=PATH [--entries=N] [--deadlines=D] [--vehicles=V]
//                                                   only write the register of N
//                                                   entries (100,000 when not given)
//                                                   to PATH, a data file for garagiona-cli;
//                                                   with D, D of its entries spread over
//                                                   the register are deadlines; with V,
//                                                   the entries are those of V vehicles
//                                                   (a household's register: 5 vehicles)
//   bench_data_file --peak-load=PATH                load PATH and print the resident
//                                                   memory before and after, in bytes
//                                                   (used by BM_LoadPeakMemory)
#include "bench/support/peak_memory.h"
#include "bench/support/register_generator.h"
#include "bench/support/register_sizes.h"
#include "datafile/archive_reader.h"
#include "datafile/archive_writer.h"
#include "datafile/register_file.h"
#include "records/garagiona_error.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A reload, as after a vehicle edit or a paste: each load reads the file into
// a register of its own beside the one read before, which it then replaces
// (a read that fails must leave the old one whole). One load before the
// timing, so that every size is timed in the same steady state: the first load
// of a process also pays for taking its memory from the system
// (BM_LoadPeakMemory shows that cost as cold_load_ms).
void Load(benchmark::State& state, DataFileCache& files) {
    const std::int64_t entries = state.range(0);
    const fs::path& file = files.Get(entries);
    VehicleArray vehicles;
    LoadDataFile(file, vehicles, DamagedFileCopy::Skip);
    for (auto _ : state) {
        LoadDataFile(file, vehicles, DamagedFileCopy::Skip);
        benchmark::DoNotOptimize(vehicles.data());
    }
    SetFileBytes(state, files.Bytes(entries));
    SetTimePerItem(state, entries);
}

// A load with no register to read into: every record is made anew, as at
// start-up or after a reload of another register (the old register is
// destroyed before each load, outside the timing).
void LoadIntoEmpty(benchmark::State& state, DataFileCache& files) {
    const std::int64_t entries = state.range(0);
    const fs::path& file = files.Get(entries);
    VehicleArray vehicles;
    LoadDataFile(file, vehicles, DamagedFileCopy::Skip);
    for (auto _ : state) {
        state.PauseTiming();
        vehicles.clear();
        state.ResumeTiming();
        LoadDataFile(file, vehicles, DamagedFileCopy::Skip);
        benchmark::DoNotOptimize(vehicles.data());
    }
    SetFileBytes(state, files.Bytes(entries));
    SetTimePerItem(state, entries);
}

// The reader alone, from bytes in memory.
void ReadArchiveBytes(benchmark::State& state, DataFileCache& files) {
    const std::int64_t entries = state.range(0);
    std::string bytes(files.Bytes(entries), '\0');
    std::FILE* in = std::fopen(files.Get(entries).c_str(), "rb");
    if (in == nullptr || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) {
        state.SkipWithError("cannot read the data file");
    }
    if (in != nullptr) {
        std::fclose(in);
    }
    VehicleArray vehicles;
    ReadArchive(bytes, "Garagiona.txt", vehicles);
    for (auto _ : state) {
        ReadArchive(bytes, "Garagiona.txt", vehicles);
        benchmark::DoNotOptimize(vehicles.data());
    }
    SetFileBytes(state, bytes.size());
    SetTimePerItem(state, entries);
}

// The writer alone, into bytes in memory.
void WriteArchiveBytes(benchmark::State& state, RegisterCache& registers) {
    const std::int64_t entries = state.range(0);
    const VehicleArray& vehicles = registers.Get(entries);
    const std::size_t bytes = WriteArchive(vehicles).size();
    for (auto _ : state) {
        const std::string archive = WriteArchive(vehicles);
        benchmark::DoNotOptimize(archive.data());
    }
    SetFileBytes(state, bytes);
    SetTimePerItem(state, entries);
}

// The whole save: bytes, temporary file, fsync, rename, fsync of the folder.
void Save(benchmark::State& state, RegisterCache& registers) {
    TimeWholeSave(state, registers, "Garagiona.txt",
                  [](const fs::path& file, const VehicleArray& v) { SaveDataFile(file, v); });
}

// For information only, never what the program does: the save without its two
// fsync calls (bytes, temporary file, rename), to show what the sync costs.
void SaveWithoutSync(benchmark::State& state, RegisterCache& registers) {
    const std::int64_t entries = state.range(0);
    const VehicleArray& vehicles = registers.Get(entries);
    const BenchFolder folder;
    const fs::path file = folder.Path() / "Garagiona.txt";
    const fs::path temp = folder.Path() / ".Garagiona.txt.tmp";
    auto save = [&] {
        const std::string archive = WriteArchive(vehicles);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const bool written = fd >= 0 && ::write(fd, archive.data(), archive.size()) ==
                                            static_cast<ssize_t>(archive.size());
        if (fd >= 0) {
            ::close(fd);
        }
        return written && ::rename(temp.c_str(), file.c_str()) == 0;
    };
    if (!save()) {
        state.SkipWithError("cannot write the data file");
        return;
    }
    for (auto _ : state) {
        save();
    }
    SetFileBytes(state, static_cast<std::size_t>(fs::file_size(file)));
    SetTimePerItem(state, entries);
}

// A fresh process that loads the data file once, as the program does at
// start-up: its resident memory before the load (the program itself), after
// it (with the register) and at its peak, and the CPU time of that first load,
// which also pays for taking the register's memory from the system. One
// iteration: the figures are memory and one cold load, not a timed loop.
void LoadPeakMemory(benchmark::State& state, DataFileCache& files, const fs::path& self) {
    const std::int64_t entries = state.range(0);
    const fs::path& file = files.Get(entries);
    std::size_t before = 0;
    std::size_t after = 0;
    std::size_t peak = 0;
    double coldSeconds = 0;
    for (auto _ : state) {
        const auto output = RunForOutput(self, {"--peak-load=" + file.string()});
        std::istringstream words(output.value_or(""));
        if (!(words >> before >> after >> peak >> coldSeconds)) {
            state.SkipWithError("the loading process failed");
            return;
        }
    }
    const auto fileBytes = static_cast<double>(files.Bytes(entries));
    const auto n = static_cast<double>(entries);
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file"] = static_cast<double>(peak) / fileBytes;
    state.counters["load_peak_per_file"] = static_cast<double>(peak - before) / fileBytes;
    state.counters["file_B_per_entry"] = fileBytes / n;
    state.counters["peak_B_per_entry"] = static_cast<double>(peak - before) / n;
    state.counters["register_B_per_entry"] = static_cast<double>(after - before) / n;
    state.counters["cold_load_ms"] = coldSeconds * 1e3;
    state.counters["cold_MB_per_s"] = fileBytes / 1e6 / coldSeconds;
}

int WriteRegister(const fs::path& path, std::int64_t entries, std::int64_t deadlines,
                  int vehicleCount) {
    try {
        VehicleArray vehicles =
            vehicleCount > 0
                ? GenerateRegister(vehicleCount,
                                   static_cast<int>(entries / (kCategoryCount * vehicleCount)))
                : GenerateRegisterOf(entries);
        if (deadlines > 0) {
            MakeDeadlines(vehicles, deadlines);
        }
        SaveDataFile(path, vehicles);
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
    std::printf("%s: %ju bytes\n", path.c_str(), static_cast<std::uintmax_t>(fs::file_size(path)));
    return EXIT_SUCCESS;
}

// Prints resident bytes before and after the load, the peak, and the load's CPU seconds.
int PeakLoad(const fs::path& path) {
    const std::size_t before = ResidentBytes();
    const double cpuBefore = ProcessCpuSeconds();
    VehicleArray vehicles;
    try {
        LoadDataFile(path, vehicles, DamagedFileCopy::Skip);
    } catch (const GaragionaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const std::size_t after = ResidentBytes();
    std::printf("%zu %zu %zu %.6f\n", before, after, PeakResidentBytes(), cpu);
    return EXIT_SUCCESS;
}

std::string_view Value(std::string_view arg, std::string_view flag) {
    return arg.substr(0, flag.size()) == flag ? arg.substr(flag.size()) : std::string_view();
}

} // namespace

int main(int argc, char** argv) {
    std::string_view writePath;
    std::int64_t writeEntries = 100000;
    std::int64_t writeDeadlines = 0;
    int writeVehicles = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (const auto path = Value(arg, "--peak-load="); !path.empty()) {
            return PeakLoad(fs::path(path));
        }
        if (const auto path = Value(arg, "--write-register="); !path.empty()) {
            writePath = path;
        }
        if (const auto n = Value(arg, "--entries="); !n.empty()) {
            writeEntries = std::atoll(std::string(n).c_str());
        }
        if (const auto n = Value(arg, "--deadlines="); !n.empty()) {
            writeDeadlines = std::atoll(std::string(n).c_str());
        }
        if (const auto n = Value(arg, "--vehicles="); !n.empty()) {
            writeVehicles = std::atoi(std::string(n).c_str());
        }
    }
    if (!writePath.empty()) {
        return WriteRegister(fs::path(writePath), writeEntries, writeDeadlines, writeVehicles);
    }

    const fs::path self = fs::read_symlink("/proc/self/exe");
    RegisterCache registers;
    DataFileCache files;
    using namespace benchmark;
    RegisterBenchmark("BM_LoadDataFile", [&](State& s) { Load(s, files); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_LoadDataFileIntoEmpty", [&](State& s) { LoadIntoEmpty(s, files); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_ReadArchive", [&](State& s) { ReadArchiveBytes(s, files); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_SaveDataFile", [&](State& s) { Save(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_WriteArchive", [&](State& s) { WriteArchiveBytes(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_SaveWithoutSync_info", [&](State& s) { SaveWithoutSync(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_LoadPeakMemory", [&](State& s) { LoadPeakMemory(s, files, self); })
        ->Apply(OverRegisterSizes)
        ->Iterations(1)
        ->Unit(kMillisecond);

    return RunRegisteredBenchmarks(argc, argv);
}
