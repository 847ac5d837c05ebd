#include "reports/deadline_summary.h"
#include "reports/due_deadlines.h"
#include "reports/legal_revisione.h"
#include "support/local_noon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

// 15 June 2026, 12:00 on the local clock. A vehicle is out of use when its
// newest dated entry is before 15/06/2024 and its due date before 15/06/2025.
std::time_t Today() {
    // Fixed, so the results do not depend on the day the tests run; moving it means working out
    // the expected lines again. Noon leaves hours to spare on both sides before the calendar day
    // changes.
    return LocalNoon(2026, 6, 15);
}

// One entry in text form, so a case can hold a date that does not exist, such as 31/02/2024. km
// stands last with a default, which lets rows without an odometer reading leave it out.
struct EntryRow {
    Category category;
    std::u16string data;
    std::u16string importo;
    std::u16string km = u"";
};

struct VehicleRow {
    std::u16string plate;
    std::u16string registered;
    std::vector<EntryRow> entries;
};

// Builds the register in row order and hands it to the caller, who then owns the vehicles. The
// fixed texts Auto and Voce come back in the odometer lines, as in "AB123CD Auto - MANUTENZIONE:
// Voce a 40.500 km".
VehicleArray MakeRegister(const std::vector<VehicleRow>& rows) {
    VehicleArray vehicles;
    for (const VehicleRow& row : rows) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->m_text = {row.plate, u"Auto", row.registered, u"", u""};
        for (const EntryRow& entry : row.entries) {
            CRecSx made;
            made.m_text = {entry.data, u"Voce", entry.importo, entry.km, u""};
            vehicle->Entries(entry.category).push_back(std::move(made));
        }
        for (Category category : kAllCategories) {
            // Runs once the row's own entries are in, and also for the categories the row leaves
            // empty.
            vehicle->EnsureBlankEntry(category);
        }
        vehicles.push_back(std::move(vehicle));
    }
    vehicles.push_back(std::make_unique<CRecDx>()); // the blank vehicle at the end of the list
    return vehicles;
}

// A fill-up a couple of weeks before today: the vehicle is in use.
const EntryRow kRecentFuel{Category::Carburante, u"01/06/2026", u"50,00"};

// The amount is what marks a revisione as done; its date then starts a new two-year term.
EntryRow Inspection(std::u16string data) {
    return {Category::Revisione, std::move(data), u"79,00"};
}

// Without an amount the entry is an open deadline typed by hand. It takes the place of the
// calculated one unless a later inspection has settled it.
EntryRow OwnRevisione(std::u16string data) {
    return {Category::Revisione, std::move(data), u""};
}

struct LegalCase {
    std::string name;
    std::u16string registered;
    std::vector<EntryRow> entries;
    std::u16string line; // empty: no revisione is worked out
    std::time_t now = Today();
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LegalCase. A failure then shows the case name and not a dump of the object.
void PrintTo(const LegalCase& legal, std::ostream* out) {
    *out << legal.name;
}

class LegalRevisioneTest : public testing::TestWithParam<LegalCase> {};

TEST_P(LegalRevisioneTest, WorksOutTheDueDate) {
    const LegalCase& legal = GetParam();
    std::vector<std::u16string> lines;
    for (const LegalRevisione& revisione : CollectLegalRevisioni(
             MakeRegister({{u"AB123CD", legal.registered, legal.entries}}), legal.now)) {
        lines.push_back(LegalRevisioneLine(revisione));
    }
    if (legal.line.empty()) {
        EXPECT_THAT(lines, testing::IsEmpty());
    } else {
        EXPECT_THAT(lines, testing::ElementsAre(legal.line));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, LegalRevisioneTest,
    testing::Values(
        LegalCase{"RegisteredWithinFourYears",
                  u"15/03/2023",
                  {},
                  u"31/03/2027 - SCADENZA REVISIONE: AB123CD (calcolata)"},
        LegalCase{"FirstFourYearsOnNowPast",
                  u"15/03/2020",
                  {kRecentFuel},
                  u"31/03/2024 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"TwoYearsAfterTheInspection",
                  u"15/03/2020",
                  {Inspection(u"12/03/2024"), kRecentFuel},
                  u"31/03/2026 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"LatestInspectionLateCountsFromItsDay",
                  u"15/03/2020",
                  {Inspection(u"10/05/2026"), Inspection(u"12/03/2024")},
                  u"31/05/2028 - SCADENZA REVISIONE: AB123CD (calcolata)"},
        LegalCase{"RegisteredOnTheLastOfJanuary",
                  u"31/01/2021",
                  {kRecentFuel},
                  u"31/01/2025 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"RegisteredOnALeapDay",
                  u"29/02/2020",
                  {kRecentFuel},
                  u"29/02/2024 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"InspectedOnALeapDay",
                  u"15/03/2018",
                  {Inspection(u"29/02/2024"), kRecentFuel},
                  u"28/02/2026 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"ImmatricolazioneAsTyped",
                  u" 1.3.23 ",
                  {},
                  u"31/03/2027 - SCADENZA REVISIONE: AB123CD (calcolata)"},
        LegalCase{"NoImmatricolazione", u"", {kRecentFuel}, u""},
        LegalCase{"ImmatricolazioneNoCalendarDate", u"31/02/2020", {kRecentFuel}, u""},
        LegalCase{"ImmatricolazioneWithoutSeparators", u"15032020", {kRecentFuel}, u""},
        LegalCase{"RegisteredFourYearsAgoToTheDay",
                  u"15/06/2022",
                  {},
                  u"30/06/2026 - SCADENZA REVISIONE: AB123CD (calcolata)"},
        LegalCase{"RegisteredADayBeforeAndNothingSince",
                  u"14/06/2022",
                  {},
                  u"30/06/2026 - SCADENZA REVISIONE: AB123CD (calcolata)"},
        LegalCase{"LastEntryTwoYearsAgoToTheDay",
                  u"15/03/2015",
                  {Inspection(u"10/03/2023"), {Category::Carburante, u"15/06/2024", u"50,00"}},
                  u"31/03/2025 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"SoldYearsAgo",
                  u"15/03/2015",
                  {Inspection(u"10/03/2023"), {Category::Carburante, u"14/06/2024", u"50,00"}},
                  u""},
        LegalCase{"ADeadlineTypedAheadKeepsItInUse",
                  u"15/03/2015",
                  {{Category::Bollo, u"31/01/2027", u""}},
                  u"31/03/2019 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"ADeadlineTodayIsASignOfUse",
                  u"15/03/2015",
                  {{Category::Bollo, u"15/06/2026", u""}},
                  u"31/03/2019 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"RegisteredAfterToday",
                  u"01/07/2026",
                  {},
                  u"31/07/2030 - SCADENZA REVISIONE: AB123CD (calcolata)"},
        // The motorbike whose last entry is its inspection, on 04/01/2027.
        LegalCase{"LastEntryTheInspectionOverdue",
                  u"20/05/2010",
                  {Inspection(u"10/06/2024")},
                  u"30/06/2026 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)",
                  LocalNoon(2027, 1, 4)},
        LegalCase{"RegisteredLongAgoNoEntries",
                  u"10/09/2019",
                  {},
                  u"30/09/2023 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)",
                  LocalNoon(2027, 1, 4)},
        LegalCase{"EntriesUpTo2012Only",
                  u"10/09/2008",
                  {Inspection(u"05/05/2012"), {Category::Carburante, u"01/06/2012", u"50,00"}},
                  u"",
                  LocalNoon(2027, 1, 4)},
        // Due 30/06/2025, the last entry in 2020.
        LegalCase{"DueAYearAgoToTheDay",
                  u"10/06/2021",
                  {{Category::Carburante, u"01/06/2020", u"50,00"}},
                  u"30/06/2025 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)",
                  LocalNoon(2026, 6, 30)},
        LegalCase{"DueMoreThanAYearAgo",
                  u"10/06/2021",
                  {{Category::Carburante, u"01/06/2020", u"50,00"}},
                  u"",
                  LocalNoon(2026, 7, 1)},
        LegalCase{"DueToday",
                  u"10/06/2022",
                  {},
                  u"30/06/2026 - SCADENZA REVISIONE: AB123CD (calcolata)",
                  LocalNoon(2026, 6, 30)},
        // Two years before 29/02/2028 is 28/02/2026; due 31/03/2025.
        LegalCase{"LeapDayEntryTwoYearsAgoToTheDay",
                  u"15/03/2015",
                  {Inspection(u"10/03/2023"), {Category::Carburante, u"28/02/2026", u"50,00"}},
                  u"31/03/2025 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)",
                  LocalNoon(2028, 2, 29)},
        LegalCase{"LeapDayEntryADayMore",
                  u"15/03/2015",
                  {Inspection(u"10/03/2023"), {Category::Carburante, u"27/02/2026", u"50,00"}},
                  u"",
                  LocalNoon(2028, 2, 29)},
        LegalCase{"OwnDeadlineAfterTheInspectionComesFirst",
                  u"15/03/2020",
                  {Inspection(u"12/03/2024"), OwnRevisione(u"31/03/2026"), kRecentFuel},
                  u""},
        LegalCase{"OwnDeadlineBeforeTheInspectionIsDone",
                  u"15/03/2020",
                  {OwnRevisione(u"01/03/2024"), Inspection(u"12/03/2024"), kRecentFuel},
                  u"31/03/2026 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"OwnDeadlineWithoutInspectionComesFirst",
                  u"15/03/2023",
                  {OwnRevisione(u"31/03/2027")},
                  u""},
        LegalCase{"OwnDeadlineNoCalendarDateWithoutInspection",
                  u"15/03/2023",
                  {OwnRevisione(u"marzo")},
                  u""},
        LegalCase{"InspectionNoCalendarDateIsNoInspection",
                  u"15/03/2020",
                  {Inspection(u"31/02/2024"), kRecentFuel},
                  u"31/03/2024 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"}),
    [](const auto& info) { return info.param.name; });

// Due 31/03/2027, a deadline by odometer 500 km away.
const VehicleRow kNewCar{u"AB123CD",
                         u"15/03/2023",
                         {{Category::Bollo, u"31/01/2027", u""},
                          {Category::Carburante, u"01/06/2026", u"50,00", u"40.000"},
                          {Category::Manutenzione, u"", u"", u"40.500"}}};
// Due 31/03/2024.
const VehicleRow kOverdueCar{u"CD456EF", u"15/03/2020", {kRecentFuel}};
// Due 31/05/2028.
const VehicleRow kInspectedCar{u"EF789GH", u"15/03/2015", {Inspection(u"10/05/2026")}};
// Due 31/03/2027, as kNewCar.
const VehicleRow kNewCarToo{u"GH000GH", u"01/03/2023", {}};

// text is the whole startup text, with \r\n after every line, or empty when there is nothing to
// report.
struct StartupCase {
    std::string name;
    std::vector<VehicleRow> vehicles;
    std::u16string text;
};

void PrintTo(const StartupCase& startup, std::ostream* out) {
    *out << startup.name;
}

class LegalRevisioneStartupTest : public testing::TestWithParam<StartupCase> {};

TEST_P(LegalRevisioneStartupTest, Text) {
    EXPECT_EQ(BuildStartupDeadlineText(MakeRegister(GetParam().vehicles), Today()),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Registers, LegalRevisioneStartupTest,
    testing::Values(
        StartupCase{"Empty", {}, u""},
        StartupCase{"NoVehicleQualifiesTextAsBefore",
                    {{u"AB123CD",
                      u"15/03/2015",
                      {{Category::Bollo, u"31/01/2024", u""},
                       {Category::Carburante, u"01/06/2023", u"50,00", u"90.000"},
                       {Category::Manutenzione, u"", u"", u"95.000"}}},
                     {u"CD456EF", u"15/03/2023", {OwnRevisione(u"31/03/2027")}},
                     {u"EF789GH", u"", {kRecentFuel}}},
                    u"31/01/2024 - SCADENZA BOLLO: AB123CD - SCADUTA\r\n"
                    u"31/03/2027 - SCADENZA REVISIONE: CD456EF\r\n"
                    u"\r\n"
                    u"SCADENZE A KM:\r\n"
                    u"AB123CD Auto - MANUTENZIONE: Voce a 95.000 km - mancano 5.000 km\r\n"},
        StartupCase{"BetweenTheDateLinesAndTheOdometerNearestFirst",
                    {kNewCar, kOverdueCar, kInspectedCar, kNewCarToo},
                    u"31/01/2027 - SCADENZA BOLLO: AB123CD\r\n"
                    u"\r\n"
                    u"REVISIONI DI LEGGE:\r\n"
                    u"31/03/2024 - SCADENZA REVISIONE: CD456EF - SCADUTA (calcolata)\r\n"
                    u"31/03/2027 - SCADENZA REVISIONE: AB123CD (calcolata)\r\n"
                    u"31/03/2027 - SCADENZA REVISIONE: GH000GH (calcolata)\r\n"
                    u"31/05/2028 - SCADENZA REVISIONE: EF789GH (calcolata)\r\n"
                    u"\r\n"
                    u"SCADENZE A KM:\r\n"
                    u"AB123CD Auto - MANUTENZIONE: Voce a 40.500 km - mancano 500 km\r\n"},
        StartupCase{"FirstWhenNoDateLines",
                    {kOverdueCar},
                    u"REVISIONI DI LEGGE:\r\n"
                    u"31/03/2024 - SCADENZA REVISIONE: CD456EF - SCADUTA (calcolata)\r\n"}),
    [](const auto& info) { return info.param.name; });

// days is how far ahead the list looks; lines is the complete expected list, in order.
struct DueCase {
    int days;
    std::vector<std::u16string> lines;
};

void PrintTo(const DueCase& due, std::ostream* out) {
    *out << due.days << " days";
}

class LegalRevisioneDueTest : public testing::TestWithParam<DueCase> {};

// Among the date deadlines in date order, a typed one first on the same day;
// the deadlines by odometer after them all.
TEST_P(LegalRevisioneDueTest, AmongTheDateDeadlines) {
    // Due 31/07/2026, 46 days from today, as a typed Bollo.
    const VehicleRow julyCar{u"EF789GH", u"01/07/2022", {{Category::Bollo, u"31/07/2026", u""}}};
    // Without a registration date this car brings in only its typed deadline, 5 days from today.
    const VehicleRow insuredCar{u"ZZ999ZZ", u"", {{Category::Assicurazione, u"20/06/2026", u""}}};
    // The 1000 is the same for all windows, and the maintenance 500 km away is listed in each of
    // them, so the number of days does not touch it.
    EXPECT_THAT(DueDeadlineLines(MakeRegister({kNewCar, julyCar, kOverdueCar, insuredCar}), Today(),
                                 {GetParam().days, 1000}),
                ElementsAreArray(GetParam().lines));
}

// The window includes its last day: 31/07/2026 is 15 days to the end of June plus 31, 46 in all,
// so both lines of EF789GH are missing at 45 and present at 46. Nothing is cut off on the past
// side, as the revisione overdue since 31/03/2024 shows in each window. The two dated deadlines of
// AB123CD, 230 and 289 days away, come in with the last one.
INSTANTIATE_TEST_SUITE_P(
    Windows, LegalRevisioneDueTest,
    testing::Values(DueCase{45,
                            {u"31/03/2024 - SCADENZA REVISIONE: CD456EF - SCADUTA (calcolata)",
                             u"20/06/2026 - SCADENZA ASSICURAZIONE: ZZ999ZZ",
                             u"AB123CD Auto - MANUTENZIONE: Voce a 40.500 km - mancano 500 km"}},
                    DueCase{46,
                            {u"31/03/2024 - SCADENZA REVISIONE: CD456EF - SCADUTA (calcolata)",
                             u"20/06/2026 - SCADENZA ASSICURAZIONE: ZZ999ZZ",
                             u"31/07/2026 - SCADENZA BOLLO: EF789GH",
                             u"31/07/2026 - SCADENZA REVISIONE: EF789GH (calcolata)",
                             u"AB123CD Auto - MANUTENZIONE: Voce a 40.500 km - mancano 500 km"}},
                    // 31/03/2027 is 289 days from today.
                    DueCase{289,
                            {u"31/03/2024 - SCADENZA REVISIONE: CD456EF - SCADUTA (calcolata)",
                             u"20/06/2026 - SCADENZA ASSICURAZIONE: ZZ999ZZ",
                             u"31/07/2026 - SCADENZA BOLLO: EF789GH",
                             u"31/07/2026 - SCADENZA REVISIONE: EF789GH (calcolata)",
                             u"31/01/2027 - SCADENZA BOLLO: AB123CD",
                             u"31/03/2027 - SCADENZA REVISIONE: AB123CD (calcolata)",
                             u"AB123CD Auto - MANUTENZIONE: Voce a 40.500 km - mancano 500 km"}}),
    [](const auto& info) { return std::to_string(info.param.days) + "Days"; });

} // namespace
