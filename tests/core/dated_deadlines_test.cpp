// The deadlines by date as the spreadsheet and the calendar take them: the
// typed ones and the computed revisioni in one list, and how far each is.
#include "records/code_page.h"
#include "reports/dated_deadlines.h"
#include "support/family_register.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using std::chrono::sys_days;
using std::chrono::year;

sys_days Day(int y, unsigned m, unsigned d) {
    return sys_days(year(y) / m / d);
}

struct StateCase {
    const char* name;
    std::optional<sys_days> due;
    const char* state;
};

void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

class DeadlineState : public testing::TestWithParam<StateCase> {};

TEST_P(DeadlineState, SaysHowFarTheDayIs) {
    DatedDeadline deadline;
    deadline.day = GetParam().due;
    EXPECT_EQ(ToUtf8(DatedDeadlineState(deadline, Day(2024, 6, 15))), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeadlineState,
    testing::Values(StateCase{"Yesterday", Day(2024, 6, 14), "SCADUTA"},
                    StateCase{"LastYear", Day(2023, 6, 15), "SCADUTA"},
                    StateCase{"Today", Day(2024, 6, 15), "oggi"},
                    StateCase{"Tomorrow", Day(2024, 6, 16), "manca 1 giorno"},
                    StateCase{"InTwelveDays", Day(2024, 6, 27), "mancano 12 giorni"},
                    StateCase{"NextYear", Day(2025, 6, 15), "mancano 365 giorni"},
                    StateCase{"NoDay", std::nullopt, "DATA NON VALIDA"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeadlineStateWithoutToday, IsEmpty) {
    DatedDeadline deadline;
    deadline.day = Day(2024, 6, 15);
    EXPECT_EQ(DatedDeadlineState(deadline, std::nullopt), u"");
}

// The typed deadlines and the computed revisioni by day, each with its
// vehicle, category and the entry typed (none for a computed one), and the
// line the due deadlines show.
TEST(CollectDatedDeadlines, GivesTheTypedAndTheComputedOnesByDay) {
    const VehicleArray vehicles = FamilyRegister();
    const std::vector<DatedDeadline> dated =
        CollectDatedDeadlines(vehicles, FamilyToday(), std::nullopt);
    ASSERT_EQ(dated.size(), 5u);
    const CRecDx* panda = vehicles[0].get();
    const CRecDx* vespa = vehicles[1].get();
    EXPECT_EQ(dated[0].vehicle, vespa);
    EXPECT_EQ(dated[0].entry, &vespa->Entries(Category::Assicurazione)[0]);
    EXPECT_EQ(ToUtf8(dated[0].line), "10/06/2024 - SCADENZA ASSICURAZIONE: ZZ999ZZ - SCADUTA");
    EXPECT_EQ(dated[1].vehicle, vespa);
    EXPECT_TRUE(dated[1].Computed());
    EXPECT_EQ(dated[1].category, Category::Revisione);
    EXPECT_EQ(ToUtf8(dated[1].line), "31/07/2024 - SCADENZA REVISIONE: ZZ999ZZ (calcolata)");
    EXPECT_EQ(dated[2].entry, &panda->Entries(Category::Bollo)[0]);
    EXPECT_EQ(dated[3].vehicle, panda);
    EXPECT_TRUE(dated[3].Computed());
    EXPECT_EQ(dated[3].day, Day(2025, 3, 31));
    EXPECT_EQ(dated[4].entry, &panda->Entries(Category::Assicurazione)[1]);

    const std::vector<DatedDeadline> within = CollectDatedDeadlines(vehicles, FamilyToday(), 46);
    ASSERT_EQ(within.size(), 2u); // up to 31/07/2024, that day included
    EXPECT_EQ(within[1].day, Day(2024, 7, 31));
}

} // namespace
