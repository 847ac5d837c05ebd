#pragma once

#include "records/rec_dx.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

// The register sizes every benchmark runs over, in filled entries: 1,000 to
// 1,000,000. A register of n entries has n / 100 vehicles with 20 filled
// entries in each of the five categories (GenerateRegister), so it holds
// n * 1.05 entries with the trailing blank ones, and about one deadline in
// 300 entries.
inline constexpr std::array<std::int64_t, 4> kRegisterSizes = {1000, 10000, 100000, 1000000};
inline constexpr int kEntriesPerCategory = 20;

int VehiclesFor(std::int64_t entries);
VehicleArray GenerateRegisterOf(std::int64_t entries);

// Args over the four sizes.
void OverRegisterSizes(benchmark::internal::Benchmark* benchmark);

// Counter "time_per_entry" (or `name`): the time of one iteration divided by
// `items`, shown in seconds with a unit prefix ("312.5n" is 312.5 ns); CPU
// time unless the benchmark uses real time. It stays the same across the
// sizes when the cost grows linearly with the register.
void SetTimePerItem(benchmark::State& state, std::int64_t items,
                    const char* name = "time_per_entry");

// Bytes per second of `bytes` handled per iteration, and the size as "file_MB".
void SetFileBytes(benchmark::State& state, std::size_t bytes);

// Runs the benchmarks registered so far with the options of the command line;
// the exit status of a benchmark program.
int RunRegisteredBenchmarks(int argc, char** argv);

// Generated registers, each made on first use and kept for the program's run.
class RegisterCache {
public:
    const VehicleArray& Get(std::int64_t entries);

private:
    std::map<std::int64_t, VehicleArray> m_registers;
};

// A folder of its own under the system temporary folder, removed with its
// contents when the object goes.
class BenchFolder {
public:
    BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder();

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The data files of generated registers, each saved on first use into a
// folder removed at the end.
class DataFileCache {
public:
    const std::filesystem::path& Get(std::int64_t entries);
    std::size_t Bytes(std::int64_t entries);

private:
    BenchFolder m_folder;
    std::map<std::int64_t, std::filesystem::path> m_files;
};

// One whole save of a generated register per iteration through `save`, into
// `fileName` in a folder of its own (temporary file, fsync, rename, fsync of
// the folder): its time per entry and the file's bytes per second.
void TimeWholeSave(
    benchmark::State& state, RegisterCache& registers, const char* fileName,
    const std::function<void(const std::filesystem::path&, const VehicleArray&)>& save);
