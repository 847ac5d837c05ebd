#include "datafile/archive_reader.h"
#include "datafile/archive_writer.h"
#include "datafile/register_file.h"
#include "records/entry_array.h"
#include "records/rec_dx.h"
#include "reports/deadline_summary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

CRecSx Entry(std::u16string_view date, std::u16string_view amount) {
    CRecSx entry;
    entry.SetText(CRecSx::Data, date);
    entry.SetText(CRecSx::Importo, amount);
    return entry;
}

std::u16string DateOf(const EntryArray& entries, std::size_t i) {
    return std::u16string(entries[i].m_text[CRecSx::Data]);
}

TEST(EntryArray, ABlankEntryAppendedToAnEmptyArrayTakesNoMemoryUntilItCanChange) {
    EntryArray entries;
    entries.emplace_back();
    EXPECT_TRUE(entries.HoldsNoMemory());
    EXPECT_EQ(entries.capacity(), 0u);

    // Read as one blank entry, copied, moved: still no memory.
    const EntryArray& read = entries;
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].m_text.AllEmpty());
    EXPECT_TRUE(read.back().IsBlank());
    EXPECT_EQ(read.end() - read.begin(), 1);
    EntryArray copy = entries;
    EntryArray moved = std::move(copy);
    EXPECT_TRUE(entries.HoldsNoMemory());
    EXPECT_TRUE(moved.HoldsNoMemory());
    EXPECT_EQ(moved.size(), 1u);

    // Written through, it becomes an entry of its own; the copy stays blank.
    entries[0].SetText(CRecSx::Data, u"01/02/2024");
    EXPECT_FALSE(entries.HoldsNoMemory());
    EXPECT_EQ(DateOf(entries, 0), u"01/02/2024");
    EXPECT_TRUE(std::as_const(moved)[0].m_text.AllEmpty());
    EntryArray other;
    other.emplace_back();
    EXPECT_TRUE(std::as_const(other)[0].m_text.AllEmpty()) << "no implied entry took the write";

    // Only an empty array without memory implies its blank entry; the copy
    // of an emptied array holds no memory, and then implies it too.
    EntryArray reserved;
    reserved.reserve(3);
    reserved.emplace_back();
    EXPECT_FALSE(reserved.HoldsNoMemory());
    entries.emplace_back();
    EXPECT_EQ(entries.size(), 2u);
    entries.clear();
    EntryArray emptied = entries;
    EXPECT_TRUE(emptied.HoldsNoMemory());
    emptied.emplace_back();
    ASSERT_EQ(std::as_const(emptied).size(), 1u);
    EXPECT_TRUE(std::as_const(emptied)[0].m_text.AllEmpty());
    entries.emplace_back();
    EXPECT_FALSE(entries.HoldsNoMemory());
    EXPECT_TRUE(std::as_const(entries)[0].m_text.AllEmpty());
}

TEST(EntryArray, ChangesAroundTheImpliedEntryKeepTheOrder) {
    EntryArray entries;
    entries.emplace_back();
    entries.insert(entries.cbegin(), Entry(u"01/01/2024", u"1"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(DateOf(entries, 0), u"01/01/2024");
    EXPECT_TRUE(std::as_const(entries)[1].m_text.AllEmpty());

    EntryArray lone;
    lone.emplace_back();
    lone.erase(lone.cbegin());
    EXPECT_TRUE(lone.empty());
    lone.push_back(Entry(u"02/02/2024", u"2"));
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(DateOf(lone, 0), u"02/02/2024");

    // Entries of the array itself appended while it grows, and a run erased.
    EntryArray grown;
    grown.push_back(Entry(u"03/03/2024", u"3"));
    for (int i = 0; i < 6; ++i) {
        grown.push_back(grown[0]);
    }
    ASSERT_EQ(grown.size(), 7u);
    EXPECT_EQ(DateOf(grown, 6), u"03/03/2024");
    grown.insert(grown.cbegin() + 2, Entry(u"04/04/2024", u"4"));
    grown.erase(grown.cbegin() + 3, grown.cbegin() + 7);
    ASSERT_EQ(grown.size(), 4u);
    EXPECT_EQ(DateOf(grown, 2), u"04/04/2024");
    EXPECT_EQ(DateOf(grown, 3), u"03/03/2024");
}

// A register read from its file, with vehicles whose categories hold only
// their blank entry, stays without memory for them through the start-up
// reports, which read the register through a const reference.
TEST(EntryArray, AReadRegisterKeepsItsLoneBlankEntriesWithoutMemoryThroughTheReports) {
    VehicleArray written;
    for (int v = 0; v < 3; ++v) {
        written.push_back(std::make_unique<CRecDx>());
        written.back()->SetText(CRecDx::Targa, v == 0 ? u"AB123CD" : u"");
        for (Category category : kAllCategories) {
            written.back()->EnsureBlankEntry(category);
        }
    }
    written[0]->SetEntryText(Category::Bollo, 0, CRecSx::Data, u"01/02/2099");
    written[0]->EnsureBlankEntry(Category::Bollo);

    VehicleArray vehicles;
    ReadArchive(WriteArchive(written), "f", vehicles);
    EnsureTrailingBlankEntries(vehicles);
    const std::u16string deadlines = BuildStartupDeadlineText(vehicles, 0);
    EXPECT_NE(deadlines.find(u"AB123CD"), std::u16string::npos);

    int withoutMemory = 0;
    for (const auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            const EntryArray& entries = vehicle->Entries(category);
            ASSERT_FALSE(entries.empty());
            if (entries.size() == 1) {
                EXPECT_TRUE(entries.HoldsNoMemory());
                withoutMemory += entries.HoldsNoMemory() ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(withoutMemory, 14); // 3 vehicles x 5 categories, less the dated Bollo
    EXPECT_EQ(WriteArchive(vehicles), WriteArchive(written));
}

} // namespace
