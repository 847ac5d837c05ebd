// Load and save of the data file with a register of 1,000 vehicles and 20
// entries per category (100,000 entries, about 12 MB).
//
//   bench_data_file                               run the benchmarks
//   bench_data_file --write-register=PATH         only write that register to PATH
//                                                 (a data file for garagiona-cli)
#include "records/archive_reader.h"
#include "records/archive_writer.h"
#include "records/garagiona_error.h"
#include "records/register_file.h"
#include "support/register_generator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kVehicles = 1000;
constexpr int kEntriesPerCategory = 20;

VehicleArray BenchRegister() {
    return GenerateRegister(kVehicles, kEntriesPerCategory);
}

// A folder of its own for the files a benchmark writes, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "garagiona-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    fs::path File() const { return m_path / "Garagiona.txt"; }

private:
    fs::path m_path;
};

void SetCounters(benchmark::State& state, std::size_t fileBytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fileBytes));
    state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
}

void BM_WriteArchive(benchmark::State& state) {
    const VehicleArray vehicles = BenchRegister();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string archive = WriteArchive(vehicles);
        bytes = archive.size();
        benchmark::DoNotOptimize(archive.data());
    }
    SetCounters(state, bytes);
}

void BM_ReadArchive(benchmark::State& state) {
    const std::string archive = WriteArchive(BenchRegister());
    // As in the program, every load replaces (destroys) the register read before.
    VehicleArray vehicles;
    for (auto _ : state) {
        ReadArchive(archive, "Garagiona.txt", vehicles);
        benchmark::DoNotOptimize(vehicles.data());
    }
    SetCounters(state, archive.size());
}

void BM_SaveDataFile(benchmark::State& state) {
    const VehicleArray vehicles = BenchRegister();
    const BenchFolder folder;
    for (auto _ : state) {
        SaveDataFile(folder.File(), vehicles);
    }
    SetCounters(state, static_cast<std::size_t>(fs::file_size(folder.File())));
}

void BM_LoadDataFile(benchmark::State& state) {
    const BenchFolder folder;
    SaveDataFile(folder.File(), BenchRegister());
    VehicleArray vehicles;
    for (auto _ : state) {
        LoadDataFile(folder.File(), vehicles, DamagedFileCopy::Skip);
        benchmark::DoNotOptimize(vehicles.data());
    }
    SetCounters(state, static_cast<std::size_t>(fs::file_size(folder.File())));
}

BENCHMARK(BM_WriteArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    constexpr std::string_view kWriteFlag = "--write-register=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, kWriteFlag.size()) == kWriteFlag) {
            const fs::path path(arg.substr(kWriteFlag.size()));
            try {
                SaveDataFile(path, BenchRegister());
            } catch (const GaragionaError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                return EXIT_FAILURE;
            }
            std::printf("%s: %ju bytes\n", path.c_str(),
                        static_cast<std::uintmax_t>(fs::file_size(path)));
            return EXIT_SUCCESS;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
