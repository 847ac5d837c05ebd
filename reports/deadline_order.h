#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The key of a deadline date that cannot be read (a year, month or day of 0).
inline constexpr std::int64_t kUnreadableDateKey = -1;

// The order in which the deadline summary lists its lines, given the date key
// of each line in collection order: the positions of the lines, sorted.
//
// The summary has always sorted with an exchange sort: for each position o,
// every later line u with a smaller key than the line at o is swapped into o.
// A pass stops at the first unreadable key, and a line with an unreadable key
// never moves, so each run of readable keys between them is sorted on its own.
// The sort is not stable; this function gives exactly its order, lines of
// equal keys included, in O(n log n) rather than with its quadratic passes.
std::vector<std::size_t> DeadlineOrder(const std::vector<std::int64_t>& keys);
