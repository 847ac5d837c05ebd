// The two summaries for registers of 1,000 to 1,000,000 entries
// (bench/support/register_sizes.h): the expense summary of every vehicle in
// turn, and the deadline summary of the whole register, whose exchange sort
// is quadratic in the number of deadlines (about one per 300 entries).

#include "bench/support/register_generator.h"
#include "bench/support/register_sizes.h"
#include "reports/deadline_summary.h"
#include "reports/expense_summary.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace {

// 15/06/2025 12:00 UTC: the generated entries fall in the ten years before it.
constexpr std::time_t kNow = 1749988800;

std::int64_t CountDeadlines(const VehicleArray& vehicles) {
    std::int64_t n = 0;
    for (const auto& vehicle : vehicles) {
        for (Category c : kAllCategories) {
            for (const auto& entry : vehicle->Entries(c)) {
                n += !entry.m_text[CRecSx::Data].empty() && entry.m_text[CRecSx::Importo].empty();
            }
        }
    }
    return n;
}

// The summary box after a click on one vehicle: 100 entries read.
void ExpenseSummaryOneVehicle(benchmark::State& state, RegisterCache& registers) {
    const CRecDx& vehicle = *registers.Get(kRegisterSizes.front()).front();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildExpenseSummaryText(vehicle, kNow));
    }
}

// Every vehicle of the register in turn.
void ExpenseSummaryAllVehicles(benchmark::State& state, RegisterCache& registers) {
    const VehicleArray& vehicles = registers.Get(state.range(0));
    for (auto _ : state) {
        for (const auto& vehicle : vehicles) {
            benchmark::DoNotOptimize(BuildExpenseSummaryText(*vehicle, kNow));
        }
    }
    SetTimePerItem(state, state.range(0));
}

// The start-up deadline summary over the whole register.
void DeadlineSummary(benchmark::State& state, RegisterCache& registers) {
    const VehicleArray& vehicles = registers.Get(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildDeadlineSummaryText(vehicles));
    }
    state.counters["deadlines"] = static_cast<double>(CountDeadlines(vehicles));
    SetTimePerItem(state, state.range(0));
}

// The sort alone: a register in which every entry is a deadline, with
// state.range(0) / 100 vehicles of 100 entries each.
void DeadlineSummaryEveryEntryDue(benchmark::State& state) {
    VehicleArray vehicles = GenerateRegister(static_cast<int>(state.range(0) / 100), 20);
    for (auto& vehicle : vehicles) {
        for (Category c : kAllCategories) {
            for (CRecSx& entry : vehicle->Entries(c)) {
                entry.SetText(CRecSx::Importo, u"");
            }
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildDeadlineSummaryText(vehicles));
    }
    state.counters["deadlines"] = static_cast<double>(CountDeadlines(vehicles));
    state.SetComplexityN(state.range(0));
}

} // namespace

int main(int argc, char** argv) {
    // The local calendar of the expense summary's year window.
    setenv("TZ", "Europe/Rome", 1);
    tzset();
    RegisterCache registers;
    using namespace benchmark;
    RegisterBenchmark("BM_ExpenseSummaryOneVehicle",
                      [&](State& s) { ExpenseSummaryOneVehicle(s, registers); });
    RegisterBenchmark("BM_ExpenseSummaryAllVehicles",
                      [&](State& s) { ExpenseSummaryAllVehicles(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_DeadlineSummary", [&](State& s) { DeadlineSummary(s, registers); })
        ->Apply(OverRegisterSizes)
        ->Unit(kMillisecond);
    RegisterBenchmark("BM_DeadlineSummaryEveryEntryDue", DeadlineSummaryEveryEntryDue)
        ->Arg(1000)
        ->Arg(3000)
        ->Arg(10000)
        ->Unit(kMillisecond)
        ->Complexity(oNSquared);

    return RunRegisteredBenchmarks(argc, argv);
}
