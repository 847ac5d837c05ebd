/*
 * Pins down how a vehicle record stores entries by category, row and column. A write to the row
 * just past the end appends an entry, while other rows outside the list are ignored. Blank rows
 * are judged by three of the columns, and runtime classes are looked up by their exact,
 * case-sensitive name.
 */
#include "records/rec_dx.h"

#include <gtest/gtest.h>

namespace {

TEST(Records, SetEntryTextAppendsOnlyAtTheEnd) {
    CRecDx v;
    // Row 0 equals the size of the empty list, so this write creates the entry; its unwritten
    // columns read back as empty.
    v.SetEntryText(Category::Bollo, 0, 2, u"10,00");
    ASSERT_EQ(v.Entries(Category::Bollo).size(), 1u);
    EXPECT_EQ(v.GetEntryText(Category::Bollo, 0, 2), u"10,00");
    EXPECT_TRUE(v.GetEntryText(Category::Bollo, 0, 0).empty());

    v.SetEntryText(Category::Bollo, 2, 0, u"x"); // two past the end
    v.SetEntryText(Category::Bollo, -1, 0, u"x");
    EXPECT_EQ(v.Entries(Category::Bollo).size(), 1u);
    // With one entry, row 1 is where a write would append, yet a read there gives an empty text
    // and adds nothing.
    for (int index : {-1, 1, 5}) {
        EXPECT_TRUE(v.GetEntryText(Category::Bollo, index, 0).empty()) << index;
    }
}

TEST(Records, EnsureBlankEntryLooksOnlyAtDataDescrizioneImporto) {
    CRecDx v;
    v.EnsureBlankEntry(Category::Carburante);
    EXPECT_EQ(v.Entries(Category::Carburante).size(), 1u);

    v.SetEntryText(Category::Carburante, 0, 3, u"10000"); // Km only: still blank
    v.EnsureBlankEntry(Category::Carburante);
    EXPECT_EQ(v.Entries(Category::Carburante).size(), 1u);

    v.SetEntryText(Category::Carburante, 0, 1, u"Pieno");
    v.EnsureBlankEntry(Category::Carburante);
    EXPECT_EQ(v.Entries(Category::Carburante).size(), 2u);
    EXPECT_TRUE(v.Entries(Category::Carburante).back().IsBlank());
}

TEST(Records, RuntimeClassesAreFoundByExactName) {
    ASSERT_NE(FindRuntimeClass("CRecDx"), nullptr);
    EXPECT_EQ(FindRuntimeClass("CRecDx")->schema, 1u);
    auto entry = FindRuntimeClass("CRecSx")->create();
    EXPECT_EQ(&entry->GetRuntimeClass(), &CRecSx::Class());
    EXPECT_EQ(FindRuntimeClass("crecdx"), nullptr);
    EXPECT_EQ(FindRuntimeClass("CRecDx "), nullptr);
}

} // namespace
