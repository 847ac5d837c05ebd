#include "records/rec_dx.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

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

// A text assigned through m_text is the record's text from then on, in an
// entry of its own, in an entry of a vehicle and in a vehicle.
TEST(Records, ATextAssignedThroughMTextChangesIt) {
    CRecSx e;
    e.m_text[CRecSx::Descrizione] = u"Pieno";
    EXPECT_EQ(e.m_text[CRecSx::Descrizione], u"Pieno");
    EXPECT_FALSE(e.IsBlank());

    CRecDx v;
    v.m_text[CRecDx::Targa] = u"AB123CD";
    EXPECT_EQ(v.m_text[CRecDx::Targa], u"AB123CD");
    v.EnsureBlankEntry(Category::Carburante);
    v.Entries(Category::Carburante)[0].m_text[CRecSx::Importo] = u"60,00";
    EXPECT_EQ(v.GetEntryText(Category::Carburante, 0, CRecSx::Importo), u"60,00");
}

// A text of the category's own first entry, set on the entry appended: the
// append moves the entries, the text set is still the one given.
TEST(Records, SetEntryTextAppendsATextOfTheCategoryItself) {
    CRecDx v;
    v.SetEntryText(Category::Bollo, 0, CRecSx::Importo, u"10,00");
    for (int index = 1; index < 200; ++index) {
        const EntryArray& entries = v.Entries(Category::Bollo);
        v.SetEntryText(Category::Bollo, index, CRecSx::Importo, entries[0].m_text[CRecSx::Importo]);
    }
    ASSERT_EQ(v.Entries(Category::Bollo).size(), 200u);
    for (const CRecSx& entry : v.Entries(Category::Bollo)) {
        EXPECT_EQ(entry.m_text[CRecSx::Importo], u"10,00");
    }
}

class RecordsSetTextOutOfRange : public testing::TestWithParam<int> {};

TEST_P(RecordsSetTextOutOfRange, ThrowsAndChangesNothing) {
    CRecSx e;
    e.SetText(CRecSx::Data, u"01/02/2024");
    EXPECT_THROW(e.SetText(GetParam(), u"x"), std::out_of_range);
    EXPECT_EQ(e.m_text, (std::array<std::u16string, 5>{u"01/02/2024", u"", u"", u"", u""}));

    CRecDx v;
    v.SetText(CRecDx::KW, u"44");
    EXPECT_THROW(v.SetText(GetParam(), u"x"), std::out_of_range);
    EXPECT_EQ(v.m_text, (std::array<std::u16string, 5>{u"", u"", u"", u"", u"44"}));
}

INSTANTIATE_TEST_SUITE_P(Indices, RecordsSetTextOutOfRange,
                         testing::Values(-1, 5, 6, -2147483647 - 1));

TEST(Records, RuntimeClassesAreFoundByExactName) {
    ASSERT_NE(FindRuntimeClass("CRecDx"), nullptr);
    EXPECT_EQ(FindRuntimeClass("CRecDx")->schema, 1u);
    auto entry = FindRuntimeClass("CRecSx")->create();
    EXPECT_EQ(&entry->GetRuntimeClass(), &CRecSx::Class());
    EXPECT_EQ(FindRuntimeClass("crecdx"), nullptr);
    EXPECT_EQ(FindRuntimeClass("CRecDx "), nullptr);
}

} // namespace
