#include "reports/deadline_summary.h"
#include "reports/expense_summary.h"
#include "support/register_generator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace {

// 15/06/2025 12:00 UTC: the generated entries fall in the ten years before it.
constexpr std::time_t kNow = 1749988800;

const VehicleArray& Register() {
    static const VehicleArray vehicles = [] {
        setenv("TZ", "Europe/Rome", 1);
        tzset();
        return GenerateRegister(1000, 20);
    }();
    return vehicles;
}

// The summary box after a click on one vehicle: 100 entries read.
void BM_ExpenseSummaryOneVehicle(benchmark::State& state) {
    const CRecDx& vehicle = *Register().front();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildExpenseSummaryText(vehicle, kNow));
    }
}
BENCHMARK(BM_ExpenseSummaryOneVehicle);

// Every vehicle of the register in turn: 100,000 entries read.
void BM_ExpenseSummaryAllVehicles(benchmark::State& state) {
    const VehicleArray& vehicles = Register();
    for (auto _ : state) {
        for (const auto& vehicle : vehicles) {
            benchmark::DoNotOptimize(BuildExpenseSummaryText(*vehicle, kNow));
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ExpenseSummaryAllVehicles)->Unit(benchmark::kMillisecond);

// The start-up deadline summary over the whole register.
void BM_DeadlineSummary(benchmark::State& state) {
    const VehicleArray& vehicles = Register();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildDeadlineSummaryText(vehicles));
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_DeadlineSummary)->Unit(benchmark::kMillisecond);

// The sort is quadratic: a register in which every entry is a deadline, with
// state.range(0) / 100 vehicles of 100 entries each.
void BM_DeadlineSummaryEveryEntryDue(benchmark::State& state) {
    VehicleArray vehicles = GenerateRegister(static_cast<int>(state.range(0) / 100), 20);
    for (const auto& vehicle : vehicles) {
        for (Category c : kAllCategories) {
            for (const auto& entry : vehicle->Entries(c)) {
                entry->m_text[CRecSx::Importo].clear();
            }
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildDeadlineSummaryText(vehicles));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeadlineSummaryEveryEntryDue)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

} // namespace

BENCHMARK_MAIN();
