#pragma once

#include <array>
#include <cstddef>
#include <string>

// The texts of one row of a report list, by sub-item: sub-item k shows in
// column k. The lists of the program have at most seven columns.
inline constexpr std::size_t kReportListSubItems = 7;
using ReportListRow = std::array<std::u16string, kReportListSubItems>;
