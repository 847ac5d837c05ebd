// Export and import of the exchange file for registers of 1,000 to 1,000,000
// entries (bench/support/register_sizes.h), in memory and through a file. The
// exchange file has one line per entry, the trailing blank entries included.

#include "bench/support/register_sizes.h"
#include "exchange/exchange_export.h"
#include "exchange/exchange_import.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

void Export(benchmark::State& state, RegisterCache& registers) {
    const std::int64_t entries = state.range(0);
    const VehicleArray& vehicles = registers.Get(entries);
    // One export before the timing, so that every size is timed in the same steady state.
    const std::size_t bytes = ExportExchangeBytes(vehicles).size();
    for (auto _ : state) {
        const std::string out = ExportExchangeBytes(vehicles);
        benchmark::DoNotOptimize(out.data());
    }
    SetFileBytes(state, bytes);
    SetTimePerItem(state, entries);
}

void Import(benchmark::State& state, RegisterCache& registers) {
    const std::int64_t entries = state.range(0);
    const std::string bytes = ExportExchangeBytes(registers.Get(entries));
    {
        VehicleArray warmUp;
        ImportExchangeBytes(bytes, warmUp);
    }
    for (auto _ : state) {
        VehicleArray vehicles;
        const ImportResult result = ImportExchangeBytes(bytes, vehicles);
        if (vehicles.size() != static_cast<std::size_t>(VehiclesFor(entries)) ||
            !result.messages.empty()) {
            state.SkipWithError("import gave back another register");
        }
        state.PauseTiming(); // freeing the register is not part of the import
        vehicles.clear();
        state.ResumeTiming();
    }
    SetFileBytes(state, bytes.size());
    SetTimePerItem(state, entries);
}

// Includes the temporary file, its fsync and the rename.
void WriteFile(benchmark::State& state, RegisterCache& registers) {
    TimeWholeSave(state, registers, "Garagiona.csv",
                  [](const fs::path& file, const VehicleArray& v) { WriteExchangeFile(file, v); });
}

void ImportFile(benchmark::State& state, RegisterCache& registers) {
    const std::int64_t entries = state.range(0);
    const BenchFolder folder;
    const fs::path file = folder.Path() / "Garagiona.csv";
    WriteExchangeFile(file, registers.Get(entries));
    {
        VehicleArray warmUp;
        ImportExchangeFile(file, warmUp);
    }
    for (auto _ : state) {
        VehicleArray vehicles;
        ImportExchangeFile(file, vehicles);
        state.PauseTiming();
        vehicles.clear();
        state.ResumeTiming();
    }
    SetFileBytes(state, static_cast<std::size_t>(fs::file_size(file)));
    SetTimePerItem(state, entries);
}

} // namespace

int main(int argc, char** argv) {
    RegisterCache registers;
    using namespace benchmark;
    RegisterBenchmark("BM_ExportBytes", [&](State& s) { Export(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_ImportBytes", [&](State& s) { Import(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_WriteExchangeFile", [&](State& s) { WriteFile(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_ImportExchangeFile", [&](State& s) { ImportFile(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);

    return RunRegisteredBenchmarks(argc, argv);
}
