#pragma once

#include <compare>
#include <optional>
#include <string_view>

// A day of the calendar read from an entry's Data, as the entry form writes
// it (dd/mm/yyyy). Days compare in calendar order.
struct EntryDay {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const EntryDay&, const EntryDay&) = default;
    friend auto operator<=>(const EntryDay&, const EntryDay&) = default;
};

// The day of a Data text of exactly dd/mm/yyyy (day 1..31, month 1..12, a
// year from 0001); empty for anything else, the empty text included.
std::optional<EntryDay> ReadEntryDay(std::u16string_view text);
