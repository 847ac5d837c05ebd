// The marks a fill-up's Descrizione carries: read, and written over the text
// as typed.
#include "reports/fill_up_marks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (const char16_t c : text) {
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return narrow;
}

struct ReadCase {
    std::string name;
    std::u16string description;
    FillUpMarks marks;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadFillUpMarksTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadFillUpMarksTest, Reads) {
    const FillUpMarks marks = ReadFillUpMarks(GetParam().description);
    EXPECT_EQ(marks.partial, GetParam().marks.partial);
    EXPECT_EQ(marks.afterMissed, GetParam().marks.afterMissed);
    EXPECT_EQ(marks.fuel, GetParam().marks.fuel);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadFillUpMarksTest,
    testing::Values(
        ReadCase{"Empty", u"", {}}, ReadCase{"Full", u"Pieno - Esso", {}},
        ReadCase{"Partial", u"Parziale", {true, false, Fuel::Unnamed}},
        ReadCase{"PartialAnyCaseAfterBlanks", u" \tPARZIALE Q8", {true, false, Fuel::Unnamed}},
        ReadCase{"PartialOnlyAtTheStart", u"Pieno, non parziale", {}},
        ReadCase{
            "MissedAnywhere", u"Esso - rifornimento Mancato ieri", {false, true, Fuel::Unnamed}},
        ReadCase{"AllThree",
                 u"Parziale (dopo un rifornimento mancato) GPL - A1",
                 {true, true, Fuel::Gpl}},
        ReadCase{"Diesel", u"diesel", {false, false, Fuel::Gasolio}},
        ReadCase{"Gasolio", u"Pieno Gasolio", {false, false, Fuel::Gasolio}},
        ReadCase{"Metano", u"METANO", {false, false, Fuel::Metano}},
        ReadCase{"Elettrico", u"Ricarica: elettrico", {false, false, Fuel::Elettrico}},
        ReadCase{"FirstFuelWordWins", u"GPL (benzina finita)", {false, false, Fuel::Gpl}},
        ReadCase{"WholeWordsOnly", u"dal benzinaio, gplx", {}},
        ReadCase{"FuelAfterPunctuation", u"Pieno,Benzina.", {false, false, Fuel::Benzina}}),
    [](const auto& info) { return info.param.name; });

struct WriteCase {
    std::string name;
    std::u16string description;
    FillUpMarks marks;
    std::u16string written;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class WriteFillUpMarksTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteFillUpMarksTest, WritesAndReadsBack) {
    const WriteCase& c = GetParam();
    const std::u16string written = WriteFillUpMarks(c.description, c.marks);
    EXPECT_EQ(Narrow(written), Narrow(c.written));
    EXPECT_EQ(ReadFillUpMarks(written), c.marks);
}

constexpr FillUpMarks kFull{};
constexpr FillUpMarks kPartial{true, false, Fuel::Unnamed};
constexpr FillUpMarks kAfterMissed{false, true, Fuel::Unnamed};

INSTANTIATE_TEST_SUITE_P(
    Table, WriteFillUpMarksTest,
    testing::Values(
        WriteCase{"NothingToChange", u"  Esso  via Roma ", kFull, u"  Esso  via Roma "},
        WriteCase{"PartialIntoEmpty", u"", kPartial, u"Parziale"},
        WriteCase{"PartialBeforeTheText", u"Esso", kPartial, u"Parziale Esso"},
        WriteCase{"PartialInPlaceOfFull", u"Pieno - Esso", kPartial, u"Parziale - Esso"},
        WriteCase{"FullInPlaceOfPartial", u"parziale Q8", kFull, u"Pieno Q8"},
        WriteCase{"LongerWordIsNotFull", u"Pienone", kPartial, u"Parziale Pienone"},
        WriteCase{"MissedIntoEmpty", u"", kAfterMissed, u"(dopo un rifornimento mancato)"},
        WriteCase{"MissedAfterTheLeadingWord", u"Pieno - Esso", kAfterMissed,
                  u"Pieno (dopo un rifornimento mancato) - Esso"},
        WriteCase{"MissedTakenOut", u"Parziale (dopo un rifornimento mancato) Esso", kPartial,
                  u"Parziale Esso"},
        WriteCase{"MissedWordOfTheUserTakenOut", u"Esso, mancato il 3", kFull, u"Esso, il 3"},
        WriteCase{"FuelAfterTheMarks",
                  u"Parziale (dopo un rifornimento mancato) Esso",
                  {true, true, Fuel::Gpl},
                  u"Parziale (dopo un rifornimento mancato) GPL Esso"},
        WriteCase{"FuelIntoEmpty", u"", {false, false, Fuel::Metano}, u"Metano"},
        WriteCase{"FuelReplaced",
                  u"Pieno GPL (benzina finita)",
                  {false, false, Fuel::Benzina},
                  u"Pieno Benzina (benzina finita)"},
        WriteCase{"DieselIsGasolioAlready", u"Diesel", {false, false, Fuel::Gasolio}, u"Diesel"},
        WriteCase{"EveryFuelWordTakenOut", u"GPL e benzina", kFull, u"e"},
        WriteCase{"AllAtOnce",
                  u"Esso",
                  {true, true, Fuel::Gpl},
                  u"Parziale (dopo un rifornimento mancato) GPL Esso"},
        WriteCase{"AllTakenOut", u"Parziale (dopo un rifornimento mancato) GPL Esso", kFull,
                  u"Pieno Esso"}),
    [](const auto& info) { return info.param.name; });

// Every choice over every text reads back as chosen.
TEST(FillUpMarksTest, EveryChoiceReadsBack) {
    const std::u16string texts[] = {u"",
                                    u"Pieno",
                                    u"Parziale",
                                    u"  Esso via Roma",
                                    u"Pieno - note",
                                    u"Parziale (dopo un rifornimento mancato) GPL - A1",
                                    u"mancato benzina Diesel",
                                    u"(dopo un rifornimento mancato)"};
    const Fuel fuels[] = {Fuel::Unnamed, Fuel::Benzina, Fuel::Gasolio,
                          Fuel::Gpl,     Fuel::Metano,  Fuel::Elettrico};
    for (const std::u16string& text : texts) {
        for (const bool partial : {false, true}) {
            for (const bool afterMissed : {false, true}) {
                for (const Fuel fuel : fuels) {
                    const FillUpMarks marks{partial, afterMissed, fuel};
                    const std::u16string written = WriteFillUpMarks(text, marks);
                    EXPECT_EQ(ReadFillUpMarks(written), marks)
                        << Narrow(text) << " -> " << Narrow(written);
                }
            }
        }
    }
}

TEST(FillUpMarksTest, ImportedLead) {
    EXPECT_EQ(FillUpLead({}), u"Pieno");
    EXPECT_EQ(FillUpLead({true, false, Fuel::Unnamed}), u"Parziale");
    EXPECT_EQ(FillUpLead({false, true, Fuel::Metano}),
              u"Pieno (dopo un rifornimento mancato) Metano");
}

} // namespace
