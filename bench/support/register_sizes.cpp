#include "bench/support/register_sizes.h"

#include "bench/support/register_generator.h"
#include "datafile/register_file.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

// Integer division, so a size that is not a multiple of 100 rounds down: 1000 gives 10 vehicles,
// and so does 1050.
int VehiclesFor(std::int64_t entries) {
    return static_cast<int>(entries / (kCategoryCount * kEntriesPerCategory));
}

VehicleArray GenerateRegisterOf(std::int64_t entries) {
    return GenerateRegister(VehiclesFor(entries), kEntriesPerCategory);
}

void OverRegisterSizes(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t entries : kRegisterSizes) {
        benchmark->Arg(entries);
    }
}

void SetTimePerItem(benchmark::State& state, std::int64_t items, const char* name) {
    // The counter is multiplied by the iterations and divided by the time, then inverted: 1000
    // items over 200 iterations in 0.1 s are 2,000,000 a second, shown as 500n.
    state.counters[name] = benchmark::Counter(static_cast<double>(items),
                                              benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void SetFileBytes(benchmark::State& state, std::size_t bytes) {
    // The library wants the total over all iterations, and both factors are widened first so that
    // the product is computed in 64 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

const VehicleArray& RegisterCache::Get(std::int64_t entries) {
    auto found = m_registers.find(entries);
    // Looked up before generating, because the argument of emplace would build the whole register
    // even on a hit. Map nodes do not move, so references handed out earlier stay valid as sizes
    // are added.
    if (found == m_registers.end()) {
        found = m_registers.emplace(entries, GenerateRegisterOf(entries)).first;
    }
    return found->second;
}

BenchFolder::BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "garagiona-bench-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer itself, so the string must be writable and the path
    // is taken from it only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder for the benchmark");
    }
    m_path = pattern;
}

BenchFolder::~BenchFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

const fs::path& DataFileCache::Get(std::int64_t entries) {
    auto found = m_files.find(entries);
    if (found == m_files.end()) {
        const fs::path file = m_folder.Path() / ("Garagiona-" + std::to_string(entries) + ".txt");
        SaveDataFile(file, GenerateRegisterOf(entries));
        // Recorded only after the save has returned, so a save that throws leaves no path to a
        // file that was not written.
        found = m_files.emplace(entries, file).first;
    }
    return found->second;
}

std::size_t DataFileCache::Bytes(std::int64_t entries) {
    return static_cast<std::size_t>(fs::file_size(Get(entries)));
}

int RunRegisteredBenchmarks(int argc, char** argv) {
    // Initialize takes the options it knows out of argv; whatever remains is unrecognized and ends
    // the run before any benchmark starts.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}

void TimeWholeSave(benchmark::State& state, RegisterCache& registers, const char* fileName,
                   const std::function<void(const fs::path&, const VehicleArray&)>& save) {
    const std::int64_t entries = state.range(0);
    const VehicleArray& vehicles = registers.Get(entries);
    const BenchFolder folder;
    const fs::path file = folder.Path() / fileName;
    // One untimed save first, so that the timed ones all replace an existing file.
    save(file, vehicles);
    for (auto _ : state) {
        save(file, vehicles);
    }
    SetFileBytes(state, static_cast<std::size_t>(fs::file_size(file)));
    SetTimePerItem(state, entries);
}
