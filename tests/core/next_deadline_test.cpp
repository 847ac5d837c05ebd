// The deadline proposed once one is paid: which edits pay a deadline, and the
// next date or Km by the rules of each category.
#include "reports/next_deadline.h"

#include "support/local_noon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A fixed present keeps the results the same whatever day the tests run. The month-end case
// expects 30/11/2024, which is before it: a proposal is not moved forward just because it has
// already passed.
const std::time_t kNow = LocalNoon(2025, 6, 15);

// The entry must have had content but no amount before the edit, and must have both an amount and
// a date after it. The state before decides the kind: a dated entry is paid ByDate, one with a Km
// and no date ByOdometer, even though its edit adds a date. Fuel never counts.
TEST(PaysADeadline, OnlyAnAmountGivenToADeadline) {
    struct Case {
        const char* name;
        Category category;
        // Texts run Data, Descrizione, Importo, Km, Euro/Litro; those left out of a list are
        // empty.
        EntryTexts before;
        EntryTexts after;
        PaidDeadline paid;
    };
    const Case cases[] = {
        {"a Bollo by date gets its amount",
         Category::Bollo,
         {u"31/01/2025", u"Bollo"},
         {u"31/01/2025", u"Bollo", u"182,40"},
         PaidDeadline::ByDate},
        {"a service by Km gets a date and an amount",
         Category::Manutenzione,
         {u"", u"Tagliando", u"", u"120000"},
         {u"10/06/2025", u"Tagliando", u"250,00", u"120000"},
         PaidDeadline::ByOdometer},
        {"a service by Km with an amount but no date",
         Category::Manutenzione,
         {u"", u"Tagliando", u"", u"120000"},
         {u"", u"Tagliando", u"250,00", u"120000"},
         PaidDeadline::None},
        {"a deadline left unpaid",
         Category::Assicurazione,
         {u"01/03/2025", u"RC"},
         {u"02/03/2025", u"RC auto"},
         PaidDeadline::None},
        {"an entry paid before, edited again",
         Category::Bollo,
         {u"31/01/2025", u"Bollo", u"1,00"},
         {u"31/01/2025", u"Bollo", u"182,40"},
         PaidDeadline::None},
        {"a fill-up",
         Category::Carburante,
         {u"05/03/2025", u"Pieno"},
         {u"05/03/2025", u"Pieno", u"50,00"},
         PaidDeadline::None},
        {"a blank row filled in",
         Category::Bollo,
         {},
         {u"31/01/2025", u"Bollo", u"182,40"},
         PaidDeadline::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaysADeadline(c.category, c.before, c.after), c.paid);
    }
}

// The kind is given directly, so these cases do not depend on PaysADeadline. A next of nullopt
// means that nothing is proposed.
struct Proposal {
    const char* name;
    Category category;
    std::vector<EntryTexts> entries; // the last one is the deadline just paid
    PaidDeadline kind;
    std::optional<EntryTexts> next;
};

TEST(ProposeNextDeadline, ByTheRulesOfEachCategory) {
    const Proposal cases[] = {
        {"Bollo: a year on, the year of its Descrizione with it",
         Category::Bollo,
         {{u"31/01/2025", u"Bollo 2025", u"182,40"}},
         PaidDeadline::ByDate,
         EntryTexts{u"31/01/2026", u"Bollo 2026"}},
        {"Bollo auto 2026 paid for 2026",
         Category::Bollo,
         {{u"31/01/2026", u"Bollo auto 2026", u"182,40"}},
         PaidDeadline::ByDate,
         EntryTexts{u"31/01/2027", u"Bollo auto 2027"}},
        {"Revisione 2024: the year two on",
         Category::Revisione,
         {{u"12/03/2024", u"Revisione 2024", u"79,02"}},
         PaidDeadline::ByDate,
         EntryTexts{u"31/03/2026", u"Revisione 2026"}},
        {"a number that is not the paid year stays",
         Category::Assicurazione,
         {{u"01/01/2025", u"Polizza 20251 (2024)", u"400,00"}},
         PaidDeadline::ByDate,
         EntryTexts{u"01/01/2026", u"Polizza 20251 (2024)"}},
        {"the interval within the year keeps the year",
         Category::Bollo,
         {{u"15/01/2025", u"Rata 2025", u"90,00"},
          {u"15/07/2025", u"Rata 2025", u"90,00"},
          {u"15/01/2026", u"Rata 2025", u"90,00"}},
         PaidDeadline::ByDate,
         EntryTexts{u"15/07/2026", u"Rata 2025"}},
        {"Bollo: the interval of the last two",
         Category::Bollo,
         {{u"15/01/2024", u"Rata", u"90,00"},
          {u"15/07/2024", u"Rata", u"90,00"},
          {u"15/01/2025", u"Rata", u"90,00"}},
         PaidDeadline::ByDate,
         EntryTexts{u"15/07/2025", u"Rata"}},
        {"an interval beyond 24 months gives a year",
         Category::Assicurazione,
         {{u"01/01/2020", u"RC"}, {u"01/01/2023", u"RC"}, {u"01/01/2025", u"RC", u"400,00"}},
         PaidDeadline::ByDate,
         EntryTexts{u"01/01/2026", u"RC"}},
        {"month ends: 31/08 to 30/09 is a month, 31/10 plus one is 30/11",
         Category::Assicurazione,
         {{u"31/08/2024", u"Rata"}, {u"30/09/2024", u"Rata"}, {u"31/10/2024", u"Rata", u"50,00"}},
         PaidDeadline::ByDate,
         EntryTexts{u"30/11/2024", u"Rata"}},
        {"Revisione: the end of the month two years on",
         Category::Revisione,
         {{u"12/03/2024", u"Revisione", u"79,02"}},
         PaidDeadline::ByDate,
         EntryTexts{u"31/03/2026", u"Revisione"}},
        {"Revisione done late",
         Category::Revisione,
         {{u"10/05/2026", u"Revisione", u"79,02"}},
         PaidDeadline::ByDate,
         EntryTexts{u"31/05/2028", u"Revisione"}},
        {"Revisione on 29/02",
         Category::Revisione,
         {{u"29/02/2024", u"Revisione", u"79,02"}},
         PaidDeadline::ByDate,
         EntryTexts{u"28/02/2026", u"Revisione"}},
        {"by Km: the distance of the last two of the same description",
         Category::Manutenzione,
         {{u"01/05/2023", u"Tagliando", u"200,00", u"100000"},
          {u"02/05/2023", u"Gomme", u"300,00", u"115000"},
          {u"10/06/2025", u"Tagliando", u"250,00", u"120.000"}},
         PaidDeadline::ByOdometer,
         EntryTexts{u"", u"Tagliando", u"", u"140000"}},
        {"by Km: from the highest earlier reading of the same description",
         Category::Manutenzione,
         {{u"01/05/2021", u"Tagliando", u"200,00", u"90.000"},
          {u"01/05/2023", u"Tagliando", u"220,00", u"105.000"},
          {u"02/05/2023", u"Gomme", u"300,00", u"118.000"},
          {u"10/06/2025", u"Tagliando", u"250,00", u"120.000"}},
         PaidDeadline::ByOdometer,
         EntryTexts{u"", u"Tagliando", u"", u"135000"}},
        {"by Km without an earlier one: the Km is the user's to type",
         Category::Manutenzione,
         {{u"10/06/2025", u"Tagliando", u"250,00", u"120000"}},
         PaidDeadline::ByOdometer,
         EntryTexts{u"", u"Tagliando"}},
        {"a Data that is no date",
         Category::Bollo,
         {{u"31/02/2025", u"Bollo", u"1,00"}},
         PaidDeadline::ByDate,
         std::nullopt},
    };
    for (const Proposal& c : cases) {
        SCOPED_TRACE(c.name);
        CRecDx vehicle;
        for (const EntryTexts& texts : c.entries) {
            CRecSx entry;
            entry.m_text = texts;
            vehicle.Entries(c.category).push_back(std::move(entry));
        }
        const int paid = static_cast<int>(c.entries.size()) - 1;
        EXPECT_EQ(ProposeNextDeadline(vehicle, c.category, paid, c.kind, kNow), c.next);
    }
}

} // namespace
