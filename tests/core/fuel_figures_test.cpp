/*
 * Checks the kilometres per euro and per litre worked out for a refuelling from its own amount and
 * price and from the odometer reading of the next one. Each case is turned into two fuel entries,
 * the figures are computed for the first, and their formatted texts are compared. A separate test
 * settles which positions in a list have figures at all.
 */
#include "reports/fuel_figures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct FiguresCase {
    std::string name;
    std::u16string km, amount, price, nextKm;
    std::u16string kmPerEuro, kmPerLitre;
};

class FuelFiguresTest : public testing::TestWithParam<FiguresCase> {};

// Only the reading of the second entry varies; its amount and price are fixed and do not enter the
// expected figures.
EntryArray Refuellings(const FiguresCase& c) {
    EntryArray entries;
    for (const auto& texts : {std::array<std::u16string, CRecSx::kFieldCount>{
                                  u"01/03/2024", u"Pieno", c.amount, c.km, c.price},
                              std::array<std::u16string, CRecSx::kFieldCount>{
                                  u"15/03/2024", u"Pieno", u"40,00", c.nextKm, u"1,600"}}) {
        CRecSx entry;
        entry.m_text = texts;
        entries.push_back(std::move(entry));
    }
    return entries;
}

TEST_P(FuelFiguresTest, KmPerEuroAndPerLitre) {
    const FiguresCase& c = GetParam();
    const auto texts = FuelFigureTexts(ComputeFuelFigures(Refuellings(c), 0));
    EXPECT_EQ(texts[0], c.kmPerEuro);
    EXPECT_EQ(texts[1], c.kmPerLitre);
}

// In the first case 600 km on 50 euro make 12,00 km per euro, and at 1,500 a litre 18,00 km per
// litre. A zero amount gives 0,00 instead of a division by zero. In the last case -1 km on 1000
// euro is -0.001, which must show as 0,00 without a minus sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FuelFiguresTest,
    testing::Values(
        FiguresCase{"SixHundredKmOnFiftyEuro", u"10000", u"50,00", u"1,500", u"10600", u"12,00",
                    u"18,00"},
        FiguresCase{"ReadingsWithThousandsPoints", u"40.000", u"100,00", u"1,5", u"41.500",
                    u"15,00", u"22,50"},
        FiguresCase{"ReadingsWithBlanksAndUnit", u"40 000 km", u"100,00", u"1,5", u"41 500 km",
                    u"15,00", u"22,50"},
        FiguresCase{"HalfAEuroPerLitre", u"10000", u"50,00", u",50", u"10600", u"12,00", u"6,00"},
        FiguresCase{"LongPriceFraction", u"10000", u"50,00", u"1,5000000000", u"10600", u"12,00",
                    u"18,00"},
        FiguresCase{"ZeroAmount", u"10000", u"0,00", u"1,500", u"10600", u"0,00", u"0,00"},
        FiguresCase{"EmptyNextReadingCountsAsZero", u"10000", u"50,00", u"1,500", u"", u"-200,00",
                    u"-300,00"},
        FiguresCase{"TinyNegativeRateIsZero", u"10000", u"1.000,00", u"1,500", u"9999", u"0,00",
                    u"0,00"}),
    [](const auto& info) { return info.param.name; });

// The arguments are the entry's index and the number of entries, so of three entries the first has
// figures and the second has none.
TEST(FuelFiguresTest, TheLastTwoEntriesHaveNone) {
    EXPECT_TRUE(HasFuelFigures(0, 3));
    EXPECT_FALSE(HasFuelFigures(1, 3));
    EXPECT_FALSE(HasFuelFigures(0, 2));
}

} // namespace
