// A category's entries in date order: "Ordina per data", and where an
// imported entry goes.
#include "exchange/foreign_merge.h"
#include "reports/entry_date_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Entries with these Data texts, each named by its Descrizione ("a", "b", ...).
EntryArray Dated(const std::vector<std::u16string>& dates) {
    EntryArray entries;
    char16_t name = u'a';
    for (const std::u16string& date : dates) {
        CRecSx entry;
        entry.m_text = {date, std::u16string(1, name++), u"10,00", u"", u""};
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string Names(const EntryArray& entries) {
    std::string names;
    for (const CRecSx& entry : entries) {
        const std::u16string& name = entry.m_text[CRecSx::Descrizione];
        names += name.empty() ? '_' : static_cast<char>(name[0]);
    }
    return names;
}

struct SortCase {
    std::string name;
    EntryArray entries;
    std::string sorted; // the entries' names afterwards, '_' for a blank one
    bool moved;
};

void PrintTo(const SortCase& c, std::ostream* out) {
    *out << c.name;
}

EntryArray WithBlankLast(EntryArray entries) {
    entries.emplace_back();
    return entries;
}

EntryArray WithBlankAt(EntryArray entries, std::size_t at) {
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), CRecSx());
    return entries;
}

class SortEntriesByDateTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortEntriesByDateTest, Sorts) {
    EntryArray entries = GetParam().entries;
    EXPECT_EQ(SortEntriesByDate(entries), GetParam().moved);
    EXPECT_EQ(Names(entries), GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SortEntriesByDateTest,
    testing::Values(
        SortCase{"InOrderAlready",
                 WithBlankLast(Dated({u"10/01/2026", u"10/01/2026", u"28/01/2026"})), "abc_",
                 false},
        SortCase{"OlderYearAfter",
                 WithBlankLast(Dated({u"10/01/2026", u"10/02/2026", u"10/11/2025", u"10/12/2025"})),
                 "cdab_", true},
        // Day, then month, then year: 02/03 is after 28/02, 01/01/2026 after 31/12/2025.
        SortCase{"ByCalendarNotByText",
                 Dated({u"02/03/2025", u"28/02/2025", u"01/01/2026", u"31/12/2025"}), "badc", true},
        // The same day keeps the list's order.
        SortCase{"StableForTheSameDay",
                 Dated({u"05/05/2025", u"01/05/2025", u"05/05/2025", u"01/05/2025"}), "bdac", true},
        // An inserted blank row and unreadable dates go after the dated ones,
        // in their order; the blank last row stays last.
        SortCase{
            "UndatedAfterTheDated",
            WithBlankLast(WithBlankAt(Dated({u"5/3/2025", u"10/02/2025", u"", u"01/02/2025"}), 1)),
            "dba_c_", true},
        SortCase{"NoEntries", {}, "", false}),
    [](const auto& info) { return info.param.name; });

struct PlaceCase {
    std::string name;
    std::vector<std::u16string> kept, added; // their Data; named "a", "b", ... in this order
    std::string placed;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class PlaceAddedByDateTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceAddedByDateTest, Places) {
    std::vector<std::u16string> dates = GetParam().kept;
    dates.insert(dates.end(), GetParam().added.begin(), GetParam().added.end());
    EntryArray entries = Dated(dates);
    PlaceAddedByDate(entries, GetParam().kept.size());
    EXPECT_EQ(Names(entries), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlaceAddedByDateTest,
    testing::Values(
        // A Fuelio log lists the newest fill-up first.
        PlaceCase{
            "NewestFirstIntoAnEmptyList", {}, {u"10/03/2026", u"10/02/2026", u"10/01/2026"}, "cba"},
        // e before a; j and f, in date order, before c, the first kept entry
        // after them; g and h (none kept is later), then the undated i, at
        // the end.
        PlaceCase{"BeforeTheFirstKeptEntryDatedLater",
                  {u"10/01/2026", u"", u"10/03/2026", u"10/03/2026"},
                  {u"10/12/2025", u"10/02/2026", u"10/03/2026", u"11/03/2026", u"", u"09/02/2026"},
                  "eabjfcdghi"},
        // The kept entries keep their order, in date order or not.
        PlaceCase{"KeptOutOfOrder", {u"10/03/2026", u"10/01/2026"}, {u"10/02/2026"}, "cab"},
        PlaceCase{"NothingAdded", {u"10/03/2026", u"10/01/2026"}, {}, "ab"}),
    [](const auto& info) { return info.param.name; });

// An imported entry goes before the first of its category dated later; an
// undated one (a deadline by km), or one later than all, on the blank last
// row, which a save puts back after it.
TEST(PlaceByDateTest, ImportedEntriesKeepAListInDateOrder) {
    VehicleArray vehicles;
    auto panda = std::make_unique<CRecDx>();
    panda->m_text = {u"AB123CD", u"Fiat Panda", u"", u"", u""};
    panda->Entries(Category::Carburante) = WithBlankLast(Dated({u"10/01/2026", u"10/03/2026"}));
    vehicles.push_back(std::move(panda));
    ForeignImport file;
    file.plate = u"AB123CD";
    file.entries = {
        {Category::Carburante, {u"10/02/2026", u"x", u"30,00", u"50500", u""}},
        {Category::Carburante, {u"10/12/2025", u"y", u"40,00", u"49500", u""}},
        {Category::Carburante, {u"10/04/2026", u"z", u"45,00", u"51500", u""}},
        {Category::Carburante, {u"", u"w", u"", u"60000", u""}},
    };

    const ForeignMerge merge = MergeForeignImport(vehicles, file, u"");

    EXPECT_EQ(merge.Added(), 4);
    EXPECT_EQ(Names(vehicles[0]->Entries(Category::Carburante)), "yaxbzw");
}

} // namespace
