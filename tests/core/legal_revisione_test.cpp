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

// 15 June 2026, 12:00 on the local clock. A vehicle is in use when registered
// on or after 15/06/2022 or with an entry dated on or after 15/06/2024.
std::time_t Today() {
    return LocalNoon(2026, 6, 15);
}

struct EntrySpec {
    Category category;
    std::u16string data;
    std::u16string importo;
    std::u16string km = u"";
};

struct VehicleSpec {
    std::u16string plate;
    std::u16string registered;
    std::vector<EntrySpec> entries;
};

VehicleArray MakeRegister(const std::vector<VehicleSpec>& specs) {
    VehicleArray vehicles;
    for (const VehicleSpec& spec : specs) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->m_text = {spec.plate, u"Auto", spec.registered, u"", u""};
        for (const EntrySpec& entry : spec.entries) {
            auto made = std::make_unique<CRecSx>();
            made->m_text = {entry.data, u"Voce", entry.importo, entry.km, u""};
            vehicle->Entries(entry.category).push_back(std::move(made));
        }
        for (Category category : kAllCategories) {
            vehicle->EnsureBlankEntry(category);
        }
        vehicles.push_back(std::move(vehicle));
    }
    vehicles.push_back(std::make_unique<CRecDx>()); // the blank vehicle at the end of the list
    return vehicles;
}

// A fill-up a couple of weeks before today: the vehicle is in use.
const EntrySpec kRecentFuel{Category::Carburante, u"01/06/2026", u"50,00"};

EntrySpec Inspection(std::u16string data) {
    return {Category::Revisione, std::move(data), u"79,00"};
}

EntrySpec OwnRevisione(std::u16string data) {
    return {Category::Revisione, std::move(data), u""};
}

struct LegalCase {
    std::string name;
    std::u16string registered;
    std::vector<EntrySpec> entries;
    std::u16string line; // empty: no revisione is worked out
};

void PrintTo(const LegalCase& legal, std::ostream* out) {
    *out << legal.name;
}

class LegalRevisioneTest : public testing::TestWithParam<LegalCase> {};

TEST_P(LegalRevisioneTest, WorksOutTheDueDate) {
    const LegalCase& legal = GetParam();
    std::vector<std::u16string> lines;
    for (const LegalRevisione& revisione : CollectLegalRevisioni(
             MakeRegister({{u"AB123CD", legal.registered, legal.entries}}), Today())) {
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
        LegalCase{"RegisteredADayBeforeAndNothingSince", u"14/06/2022", {}, u""},
        LegalCase{"LastEntryTwoYearsAgoToTheDay",
                  u"15/03/2015",
                  {Inspection(u"10/03/2023"), {Category::Carburante, u"15/06/2024", u"50,00"}},
                  u"31/03/2025 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
        LegalCase{"SoldYearsAgo",
                  u"15/03/2015",
                  {Inspection(u"10/03/2023"), {Category::Carburante, u"14/06/2024", u"50,00"}},
                  u""},
        LegalCase{"ALaterDeadlineShowsTheVehicleInUse",
                  u"15/03/2015",
                  {{Category::Bollo, u"31/01/2027", u""}},
                  u"31/03/2019 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)"},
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

} // namespace
