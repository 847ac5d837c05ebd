// Export and import of the exchange file for a register of 1,000 vehicles with
// 20 entries in each category (100,000 filled entries, 105,000 lines with the
// trailing blank entries), in memory and through a file.

#include "bench/support/register_generator.h"
#include "exchange/exchange_export.h"
#include "exchange/exchange_import.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int kVehicles = 1000;
constexpr int kEntriesPerCategory = 20;

const VehicleArray& Register() {
    static const VehicleArray vehicles = GenerateRegister(kVehicles, kEntriesPerCategory);
    return vehicles;
}

const std::string& ExchangeBytes() {
    static const std::string bytes = ExportExchangeBytes(Register());
    return bytes;
}

void SetThroughput(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(ExchangeBytes().size()));
    state.counters["lines"] =
        static_cast<double>(std::count(ExchangeBytes().begin(), ExchangeBytes().end(), '\n'));
}

void BM_ExportBytes(benchmark::State& state) {
    for (auto _ : state) {
        std::string bytes = ExportExchangeBytes(Register());
        benchmark::DoNotOptimize(bytes.data());
    }
    SetThroughput(state);
}
BENCHMARK(BM_ExportBytes)->Unit(benchmark::kMillisecond);

void BM_ImportBytes(benchmark::State& state) {
    for (auto _ : state) {
        VehicleArray vehicles;
        const ImportResult result = ImportExchangeBytes(ExchangeBytes(), vehicles);
        if (vehicles.size() != kVehicles || !result.messages.empty()) {
            state.SkipWithError("import gave back another register");
        }
        state.PauseTiming(); // freeing the register is not part of the import
        vehicles.clear();
        state.ResumeTiming();
    }
    SetThroughput(state);
}
BENCHMARK(BM_ImportBytes)->Unit(benchmark::kMillisecond);

// A temporary folder for the file benchmarks, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        std::random_device seed;
        m_path = std::filesystem::temp_directory_path() /
                 ("garagiona_bench_exchange_" + std::to_string(seed()));
        std::filesystem::create_directories(m_path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::filesystem::path File() const { return m_path / "Garagiona.csv"; }

private:
    std::filesystem::path m_path;
};

// Includes the temporary file, its sync to disk and the rename.
void BM_WriteExchangeFile(benchmark::State& state) {
    const BenchFolder folder;
    for (auto _ : state) {
        WriteExchangeFile(folder.File(), Register());
    }
    SetThroughput(state);
}
BENCHMARK(BM_WriteExchangeFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportExchangeFile(benchmark::State& state) {
    const BenchFolder folder;
    WriteExchangeFile(folder.File(), Register());
    for (auto _ : state) {
        VehicleArray vehicles;
        ImportExchangeFile(folder.File(), vehicles);
        state.PauseTiming();
        vehicles.clear();
        state.ResumeTiming();
    }
    SetThroughput(state);
}
BENCHMARK(BM_ImportExchangeFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
