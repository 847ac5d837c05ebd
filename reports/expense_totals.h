#pragma once

#include "records/category.h"
#include "records/rec_dx.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Lowest and highest odometer reading of a set of fuel entries.
struct KmRange {
    std::int32_t lowest = 0;
    std::int32_t highest = 0;

    void Add(std::int32_t km);
};

// What a vehicle spent over the year window: the current year (slot 0) and the
// 29 years before it. Entries dated outside the window count nowhere.
struct ExpenseTotals {
    static constexpr int kYears = 30;

    std::array<double, kYears> yearTotal{};
    std::array<std::array<double, kYears>, kCategoryCount> categoryYear{};
    std::array<double, kCategoryCount> categoryTotal{};
    // Odometer readings of the fuel entries per year slot and over the window;
    // empty when there are none (a fuel entry whose Km holds no digit is no reading).
    std::array<std::optional<KmRange>, kYears> yearKm{};
    std::optional<KmRange> overallKm;

    double CategoryTotal(Category c) const { return categoryTotal[static_cast<std::size_t>(c)]; }
    double Total() const;
    // Highest minus lowest reading over the window; 0 without readings.
    std::int64_t KmTotal() const;
    // Kilometres driven in year slot `i` (0 when they cannot be told).
    std::int64_t YearKm(int i) const;
};

ExpenseTotals CollectExpenseTotals(const CRecDx& vehicle, int currentYear);

// The year slot of an entry's Data (its year read from its last four
// characters): currentYear minus that year, or -1 when the entry is undated
// or outside the window.
int ExpenseYearSlot(std::u16string_view date, int currentYear);
