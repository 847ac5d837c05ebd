// The import of ten years kept by another program: a Fuelio backup of 4,000
// rows (3,000 fill-ups and 1,000 costs, reminders among them) read, then
// merged into a register, first into a new vehicle and then again, when every
// entry is already there. The same at 1,600, 16,000 and 160,000 rows (three
// fill-ups to a cost) shows how the merge grows with the file.

#include "exchange/foreign_merge.h"
#include "exchange/fuelio_backup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kFillUps = 3000;
constexpr int kCosts = 1000;
constexpr int kScaledRows[] = {1600, 16000, 160000};

// Day `n` (0 to 3,649, or a year past them for a reminder) of the ten years from 2015, as
// yyyy-MM-dd.
std::string Day(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", 2015 + n / 365, 1 + n % 365 / 31 % 12,
                  1 + n % 28);
    return text;
}

// A backup of ten years with `fillUps` rows in ## Log and `costs` in ## Costs,
// every odometer reading its own.
std::string TenYears(int fillUps = kFillUps, int costs = kCosts) {
    std::string file = "\"## Vehicle\"\n"
                       "\"Name\",\"Description\",\"DistUnit\",\"FuelUnit\",\"ConsumptionUnit\","
                       "\"ImportCSVDateFormat\",\"VIN\",\"Insurance\",\"Plate\",\"Make\",\"Model\","
                       "\"Year\"\n"
                       "\"Panda\",\"\",\"0\",\"0\",\"0\",\"yyyy-MM-dd\",\"\",\"\",\"AB123CD\","
                       "\"Fiat\",\"Panda\",\"2015\"\n"
                       "\"## Log\"\n"
                       "\"Data\",\"Odo (km)\",\"Fuel (litres)\",\"Full\",\"Price (optional)\","
                       "\"l/100km\",\"latitude\",\"longitude\",\"City\",\"Notes\",\"Missed\","
                       "\"TankNumber\",\"FuelType\",\"VolumePrice\"\n";
    char row[256];
    for (int i = 0; i < fillUps; ++i) {
        std::snprintf(row, sizeof row,
                      "\"%s\",\"%d\",\"40.5\",\"%d\",\"72.45\",\"0\",\"45.07\",\"7.68\","
                      "\"Torino\",\"nota %d\",\"0\",\"1\",\"110\",\"1.789\"\n",
                      Day(static_cast<int>(std::int64_t{i} * 3650 / fillUps)).c_str(),
                      10000 + i * 500, i % 4 == 0 ? 0 : 1, i);
        file += row;
    }
    file += "\"## Costs\"\n"
            "\"CostTitle\",\"Date\",\"Odo (km)\",\"CostTypeID\",\"Notes\",\"Cost\",\"flag\","
            "\"idR\",\"read\",\"RemindOdo\",\"RemindDate\",\"isTemplate\",\"RepeatOdo\","
            "\"RepeatMonths\",\"isIncome\",\"UniqueId\"\n";
    constexpr int kTypes[] = {1, 2, 4, 7, 31, 34, 35};
    for (int i = 0; i < costs; ++i) {
        const bool reminder = i % 10 == 0;
        const int day = static_cast<int>(std::int64_t{i} * 3650 / costs);
        std::snprintf(row, sizeof row,
                      "\"Spesa %d\",\"%s\",\"%d\",\"%d\",\"\",\"%d.50\",\"0\",\"0\",\"0\","
                      "\"%d\",\"%s\",\"0\",\"0\",\"0\",\"0\",\"%d\"\n",
                      i, Day(day).c_str(), 10000 + i * 1500, kTypes[i % 7], 20 + i % 300,
                      reminder ? 20000 + i * 1500 : 0,
                      reminder ? Day(day + 365).c_str() : "2011-01-01", i);
        file += row;
    }
    return file;
}

void Read(benchmark::State& state) {
    const std::string file = TenYears();
    for (auto _ : state) {
        const ForeignImport read = ReadFuelioBackup(file);
        benchmark::DoNotOptimize(read.entries.data());
    }
    state.counters["entries"] = static_cast<double>(ReadFuelioBackup(file).entries.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// Read and merged into a register without the vehicle: what the user waits for.
void ReadAndMerge(benchmark::State& state) {
    const std::string file = TenYears();
    for (auto _ : state) {
        // A new register for each iteration, since the merge adds to it; building and freeing it
        // are timed too.
        VehicleArray vehicles;
        vehicles.push_back(std::make_unique<CRecDx>());
        const ForeignMerge merge = MergeForeignImport(vehicles, ReadFuelioBackup(file), u"");
        benchmark::DoNotOptimize(merge.entries.data());
    }
}

// The same file again: every entry compared with those already there.
void MergeAgain(benchmark::State& state) {
    const ForeignImport read = ReadFuelioBackup(TenYears());
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    // This untimed merge puts the entries there. The loop keeps using the same register, so its
    // iterations stay alike only while a repeated merge adds nothing.
    MergeForeignImport(vehicles, read, u"");
    for (auto _ : state) {
        const ForeignMerge merge = MergeForeignImport(vehicles, read, u"");
        benchmark::DoNotOptimize(merge.duplicates.data());
    }
}

// A backup of state.range(0) rows, three fill-ups to a cost.
std::string Scaled(const benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    return TenYears(rows / 4 * 3, rows - rows / 4 * 3);
}

// The rows read and merged into a register without the vehicle.
void ImportScaled(benchmark::State& state) {
    const std::string file = Scaled(state);
    for (auto _ : state) {
        VehicleArray vehicles;
        vehicles.push_back(std::make_unique<CRecDx>());
        const ForeignMerge merge = MergeForeignImport(vehicles, ReadFuelioBackup(file), u"");
        benchmark::DoNotOptimize(merge.entries.data());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}

// The same rows merged into the vehicle that already holds them all.
void ImportScaledAgain(benchmark::State& state) {
    const ForeignImport read = ReadFuelioBackup(Scaled(state));
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    MergeForeignImport(vehicles, read, u"");
    for (auto _ : state) {
        const ForeignMerge merge = MergeForeignImport(vehicles, read, u"");
        benchmark::DoNotOptimize(merge.duplicates.data());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}

void ScaledRows(benchmark::internal::Benchmark* bench) {
    for (const int rows : kScaledRows) {
        bench->Arg(rows);
    }
}

} // namespace

BENCHMARK(Read)->Name("BM_ReadFuelioTenYears")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndMerge)->Name("BM_ImportFuelioTenYears")->Unit(benchmark::kMillisecond);
BENCHMARK(MergeAgain)->Name("BM_ImportFuelioTenYearsAgain")->Unit(benchmark::kMillisecond);
BENCHMARK(ImportScaled)
    ->Name("BM_ImportFuelioRows")
    ->Apply(ScaledRows)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ImportScaledAgain)
    ->Name("BM_ImportFuelioRowsAgain")
    ->Apply(ScaledRows)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
