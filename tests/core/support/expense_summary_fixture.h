#pragma once

#include "reports/expense_summary.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// A vehicle built entry by entry and its expense summary, on the clock of
// 15/06/2024 12:00 UTC in the zone of Rome.
inline constexpr std::time_t kSummaryNow = 1718452800;

struct SummaryEntry {
    std::u16string data, descrizione, importo, km;
};

void SetZone(const char* zone);

// The line after the first one that starts with `head`; "missing" when none.
std::u16string LineAfter(const std::vector<std::u16string>& lines, std::u16string_view head);

class ExpenseSummaryTest : public testing::Test {
protected:
    void SetUp() override;

    CRecDx& Vehicle(std::u16string registered = u"");
    // Appends the entries to the category, then its trailing blank entry.
    void Add(Category category, const std::vector<SummaryEntry>& entries);
    ExpenseSummary Build(std::time_t now = kSummaryNow) const;
    // The summary text cut at its CR LF line ends.
    std::vector<std::u16string> Lines(std::time_t now = kSummaryNow) const;

    CRecDx m_vehicle;
};
