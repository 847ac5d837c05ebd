#pragma once

#include "records/rec_dx.h"

#include <cstddef>
#include <string_view>

// The date order of a category's entries, by their Data read as dd/mm/yyyy
// (reports/entry_day.h).

// Sorts the entries by Data, keeping the order of entries of the same day;
// those whose Data cannot be read (blank rows among them) go after the
// dated ones, in their order, and a blank last row stays last. False when
// they were in that order already and nothing moved.
bool SortEntriesByDate(EntryArray& entries);

// Moves the entries from `kept` on (those just added, in the order they
// came) each before the first of the entries before `kept` dated later than
// it, so that a list in date order stays so; the entries before `kept` keep
// their order. Those that go to one place are in date order there (the
// order they came for the same day); those that no entry before `kept` is
// dated later than stay at the end, in date order, and those whose Data
// cannot be read after them, in the order they came.
void PlaceAddedByDate(EntryArray& entries, std::size_t kept);
