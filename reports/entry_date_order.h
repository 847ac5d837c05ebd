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

// Where an entry dated `data` goes to keep a list in date order: before the
// first entry dated later. `entries.size()` when none is, or when `data`
// cannot be read.
std::size_t PlaceByDate(const EntryArray& entries, std::u16string_view data);
