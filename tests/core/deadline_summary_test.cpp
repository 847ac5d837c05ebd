/*
 * Builds small registers by hand and compares the summary text with the lines expected, covering
 * which entries are listed, how each is worded and in what order. Tests fill the fixture's
 * register through its helpers, then read the summary whole or split into lines. Several expected
 * orders are not those of a stable sort: they follow from exchanging entries in place, where equal
 * dates can change places and an unusable date ends a pass. Entries must therefore be added in the
 * order shown, since that order decides the result.
 */
#include "reports/deadline_summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

class DeadlineSummaryTest : public testing::Test {
protected:
    // The reference stays good when more vehicles are added: growth of the array moves the owning
    // pointers, not the vehicles.
    CRecDx& Vehicle(std::u16string plate) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->m_text = {std::move(plate), u"Auto", u"01/01/2020", u"", u""};
        m_vehicles.push_back(std::move(vehicle));
        return *m_vehicles.back();
    }

    // Without an amount a dated entry is a deadline; giving one keeps it out of the summary.
    static void Add(CRecDx& vehicle, Category category, std::u16string data,
                    std::u16string importo = u"") {
        CRecSx entry;
        entry.m_text = {std::move(data), u"Rinnovo", std::move(importo), u"1000", u""};
        vehicle.Entries(category).push_back(std::move(entry));
    }

    // Splits at each CR LF and drops it. The last pair brings start to the end of the text, so no
    // empty line is added after it.
    std::vector<std::u16string> Lines() const {
        const std::u16string text = BuildDeadlineSummaryText(m_vehicles);
        std::vector<std::u16string> lines;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find(u"\r\n", start);
            EXPECT_NE(end, std::u16string::npos) << "every line ends with CR LF";
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    VehicleArray m_vehicles;
};

// Covers a date with an amount, entries without a date, with and without an amount, blank entries,
// a vehicle with no entries and a register with no vehicles. The description and the 1000 that Add
// fills in do not make a deadline by themselves.
TEST_F(DeadlineSummaryTest, NoDeadlinesGiveAnEmptyText) {
    CRecDx& car = Vehicle(u"AA111AA");
    Add(car, Category::Bollo, u"01/01/2024", u"200,00");
    Add(car, Category::Revisione, u"", u"");
    Add(car, Category::Revisione, u"", u"50,00");
    for (Category c : kAllCategories) {
        car.EnsureBlankEntry(c);
    }
    Vehicle(u"");
    EXPECT_EQ(BuildDeadlineSummaryText(m_vehicles), u"");
    EXPECT_EQ(BuildDeadlineSummaryText({}), u"");
}

// The dates rise in the order of collection, so sorting changes nothing and a failure points to
// the wording.
TEST_F(DeadlineSummaryTest, EveryCategoryHasItsLabel) {
    CRecDx& car = Vehicle(u"AB123CD");
    Add(car, Category::Bollo, u"01/01/2020");
    Add(car, Category::Revisione, u"02/01/2020");
    Add(car, Category::Assicurazione, u"03/01/2020");
    Add(car, Category::Manutenzione, u"04/01/2020");
    Add(car, Category::Carburante, u"05/01/2020");
    EXPECT_EQ(BuildDeadlineSummaryText(m_vehicles),
              u"01/01/2020 - SCADENZA BOLLO: AB123CD\r\n"
              u"02/01/2020 - SCADENZA REVISIONE: AB123CD\r\n"
              u"03/01/2020 - SCADENZA ASSICURAZIONE: AB123CD\r\n"
              u"04/01/2020 - SCADENZA MANUTENZIONE: AB123CD\r\n"
              u"05/01/2020 - SCADENZA CARBURANTE: AB123CD\r\n");
}

// Comparing the texts as they stand would put 01/06/2025 before 05/01/2025; the expected order
// goes by year, then month, then day. The entry of 15/03/2023 is missing because it has an amount.
TEST_F(DeadlineSummaryTest, SortsByDateAcrossVehiclesAndCategories) {
    CRecDx& car = Vehicle(u"AA111AA");
    Add(car, Category::Bollo, u"05/01/2025");
    Add(car, Category::Assicurazione, u"20/12/2024");
    Add(car, Category::Assicurazione, u"15/03/2023", u"300,00");
    CRecDx& van = Vehicle(u"BB222BB");
    Add(van, Category::Revisione, u"01/06/2025");
    Add(van, Category::Manutenzione, u"21/12/2024");
    Add(van, Category::Carburante, u"10/02/2023");
    EXPECT_THAT(Lines(), ElementsAre(u"10/02/2023 - SCADENZA CARBURANTE: BB222BB",
                                     u"20/12/2024 - SCADENZA ASSICURAZIONE: AA111AA",
                                     u"21/12/2024 - SCADENZA MANUTENZIONE: BB222BB",
                                     u"05/01/2025 - SCADENZA BOLLO: AA111AA",
                                     u"01/06/2025 - SCADENZA REVISIONE: BB222BB"));
}

// The first pass leaves the two equal dates alone, then exchanges BOLLO in first place with 01/01
// in third. BOLLO lands behind REVISIONE, and no later step exchanges equals back.
TEST_F(DeadlineSummaryTest, EqualDatesAreNotKeptInCollectionOrder) {
    CRecDx& b = Vehicle(u"BB222BB");
    Add(b, Category::Bollo, u"10/10/2025");
    Add(b, Category::Revisione, u"10/10/2025");
    CRecDx& a = Vehicle(u"AA111AA");
    Add(a, Category::Bollo, u"01/01/2025");
    EXPECT_THAT(Lines(), ElementsAre(u"01/01/2025 - SCADENZA BOLLO: AA111AA",
                                     u"10/10/2025 - SCADENZA REVISIONE: BB222BB",
                                     u"10/10/2025 - SCADENZA BOLLO: BB222BB"));
}

// Equal dates are not exchanged, and 11/10 is later than both, so nothing moves.
TEST_F(DeadlineSummaryTest, EqualDatesWithNothingEarlierBetweenKeepCollectionOrder) {
    CRecDx& car = Vehicle(u"AA111AA");
    Add(car, Category::Bollo, u"10/10/2025");
    Add(car, Category::Revisione, u"10/10/2025");
    Add(car, Category::Assicurazione, u"11/10/2025");
    EXPECT_THAT(Lines(), ElementsAre(u"10/10/2025 - SCADENZA BOLLO: AA111AA",
                                     u"10/10/2025 - SCADENZA REVISIONE: AA111AA",
                                     u"11/10/2025 - SCADENZA ASSICURAZIONE: AA111AA"));
}

TEST_F(DeadlineSummaryTest, EqualDatesCarriedPastAnEarlierOneChangePlaces) {
    // The later date is carried to the first 10/10 and that one on to the
    // place of 01/01; the second 10/10 then moves ahead of it.
    CRecDx& car = Vehicle(u"AA111AA");
    // With the initials of the categories, the order goes from B R A M to M B A R after the first
    // pass, M A B R after the second and M A R B after the third.
    Add(car, Category::Bollo, u"12/12/2025");
    Add(car, Category::Revisione, u"10/10/2025");
    Add(car, Category::Assicurazione, u"10/10/2025");
    Add(car, Category::Manutenzione, u"01/01/2025");
    EXPECT_THAT(Lines(), ElementsAre(u"01/01/2025 - SCADENZA MANUTENZIONE: AA111AA",
                                     u"10/10/2025 - SCADENZA ASSICURAZIONE: AA111AA",
                                     u"10/10/2025 - SCADENZA REVISIONE: AA111AA",
                                     u"12/12/2025 - SCADENZA BOLLO: AA111AA"));
}

// The first pass exchanges 10/05 and 01/01, then stops at 1/2/2025, which does not have two-digit
// day and month. The following passes stop there as well, so 01/03 is never compared with 10/05
// and stays last although it is earlier.
TEST_F(DeadlineSummaryTest, MalformedDateStopsThePassButIsListed) {
    CRecDx& car = Vehicle(u"AA111AA");
    Add(car, Category::Bollo, u"10/05/2025");
    Add(car, Category::Bollo, u"01/01/2025");
    Add(car, Category::Bollo, u"1/2/2025");
    Add(car, Category::Bollo, u"01/03/2025");
    EXPECT_THAT(Lines(), ElementsAre(u"01/01/2025 - SCADENZA BOLLO: AA111AA",
                                     u"10/05/2025 - SCADENZA BOLLO: AA111AA",
                                     u"1/2/2025 - SCADENZA BOLLO: AA111AA",
                                     u"01/03/2025 - SCADENZA BOLLO: AA111AA"));
}

TEST_F(DeadlineSummaryTest, ListsEveryDeadlineBeyond128) {
    constexpr int kCount = 300;
    for (int v = 0; v < 3; ++v) {
        CRecDx& car = Vehicle(u"CAR" + std::u16string(1, static_cast<char16_t>(u'0' + v)));
        for (int i = 0; i < kCount / 3; ++i) {
            // Dates run backwards through the register: 300 distinct days.
            const int n = kCount - (v * kCount / 3 + i);
            // Day numbers run from 300 down to 1 and map to months of 28 days: 300 gives
            // 21/11/2000 and 1 gives 02/01/2000. All stay below 336, so the year is 2000
            // throughout.
            char date[16];
            std::snprintf(date, sizeof date, "%.2d/%.2d/%.4d", n % 28 + 1, n / 28 % 12 + 1,
                          2000 + n / 28 / 12);
            // Takes exactly the ten characters of the date, without the terminating zero.
            Add(car, Category::Manutenzione, std::u16string(date, date + 10));
        }
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCount));
    // The last vehicle holds the lowest day numbers, so the summary must turn the whole register
    // round.
    EXPECT_EQ(lines.front(), u"02/01/2000 - SCADENZA MANUTENZIONE: CAR2");
    EXPECT_EQ(lines.back(), u"21/11/2000 - SCADENZA MANUTENZIONE: CAR0");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Rearranges dd/mm/yyyy to yyyymmdd, so 21/11/2000 becomes 20001121 and plain text
        // comparison follows the calendar.
        const auto key = [](const std::u16string& l) {
            return l.substr(6, 4) + l.substr(3, 2) + l.substr(0, 2);
        };
        // Strictly less, so a line listed twice would fail as well as one out of order.
        EXPECT_LT(key(lines[i - 1]), key(lines[i])) << "line " << i;
    }
}

} // namespace
