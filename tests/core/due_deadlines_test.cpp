#include "reports/deadline_summary.h"
#include "reports/due_deadlines.h"
#include "reports/legal_revisione.h"
#include "reports/odometer_deadline_source.h"
#include "reports/odometer_deadlines.h"
#include "reports/report_text.h"
#include "support/local_noon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// 15 June 2024, 12:00 on the local clock.
std::time_t Today() {
    // A fixed day keeps the SCADUTA marks and the day windows the same whenever the tests run.
    return LocalNoon(2024, 6, 15);
}

std::u16string StartupTextRecordByRecord(const VehicleArray& vehicles);

// Owns the register the tests build. The helpers append in call order and tidy nothing, so a text
// reaches the reports just as the test typed it.
class DueDeadlinesTest : public testing::Test {
protected:
    // Without an Immatricolazione no revisione is worked out (LegalRevisione):
    // the lines are those of the deadlines typed alone.
    CRecDx& Vehicle(std::u16string plate, std::u16string type = u"Auto",
                    std::u16string registered = u"") {
        // The array holds pointers, so the reference returned below stays valid while further
        // vehicles are added; it ends when the vehicle is erased or the array is cleared.
        auto vehicle = std::make_unique<CRecDx>();
        // The order is plate, type, registration date and two more texts that these tests leave
        // empty.
        vehicle->m_text = {std::move(plate), std::move(type), std::move(registered), u"", u""};
        m_vehicles.push_back(std::move(vehicle));
        return *m_vehicles.back();
    }

    // Takes the texts in the order of the entry's fields: date, description, amount, km. The fifth
    // field stays empty. No blank entry is added behind it; EndWithBlanks does that for the whole
    // register.
    static void Add(CRecDx& vehicle, Category category, std::u16string data,
                    std::u16string descrizione, std::u16string importo, std::u16string km) {
        CRecSx entry;
        entry.m_text = {std::move(data), std::move(descrizione), std::move(importo), std::move(km),
                        u""};
        vehicle.Entries(category).push_back(std::move(entry));
    }

    // The empty amount is what makes the entry a deadline: with an amount it would count as paid
    // and give no line.
    static void Deadline(CRecDx& vehicle, Category category, std::u16string data) {
        Add(vehicle, category, std::move(data), u"Rinnovo", u"", u"");
    }

    // With neither date nor amount, the Km text is the odometer value at which the work falls due,
    // not a reading.
    static void KmDeadline(CRecDx& vehicle, std::u16string km, std::u16string what) {
        Add(vehicle, Category::Manutenzione, u"", std::move(what), u"", std::move(km));
    }

    // A dated fuel entry: a reading of the odometer.
    static void Reading(CRecDx& vehicle, std::u16string data, std::u16string km) {
        // The amount keeps the entry from being listed as an overdue deadline, so it affects the
        // odometer alone.
        Add(vehicle, Category::Carburante, std::move(data), u"Pieno", u"50,00", std::move(km));
    }

    // Both limits are inclusive: days ahead of Today() for dated deadlines, kilometres still to go
    // for those by odometer.
    std::vector<std::u16string> Due(int days, std::int32_t km = 1000) const {
        return DueDeadlineLines(m_vehicles, Today(), {days, km});
    }

    // Gives the register the blank entries and the blank last vehicle that must add no line to a
    // report. Call it after the other helpers, since they append and would put their records
    // behind the blanks.
    void EndWithBlanks() {
        for (auto& vehicle : m_vehicles) {
            for (Category c : kAllCategories) {
                vehicle->EnsureBlankEntry(c);
            }
        }
        // Added after the loop, because growing the array inside it would invalidate the loop's
        // iterators. This vehicle therefore has no entries at all.
        Vehicle(u"", u"");
    }

    // Kept in the order of the Vehicle() calls, so front() is the first vehicle a test made.
    VehicleArray m_vehicles;
};

// Order follows the calendar across vehicles, not the text or the register: 20/12/2023 comes
// before 14/06/2024 although "20" sorts after "14". The window counts whole days from 15 June, so
// 30 days reach 15 July and leave out 16 July.
TEST_F(DueDeadlinesTest, DatesUpToTheWindowOldestFirstWithOverdueMarked) {
    CRecDx& car = Vehicle(u"AA111AA");
    Deadline(car, Category::Bollo, u"16/07/2024");                      // day 31: not yet
    Deadline(car, Category::Bollo, u"15/07/2024");                      // day 30: due
    Deadline(car, Category::Revisione, u"15/06/2024");                  // today: due, not overdue
    Add(car, Category::Bollo, u"01/01/2024", u"Bollo", u"245,30", u""); // paid
    CRecDx& van = Vehicle(u"BB222BB", u"Furgone");
    Deadline(van, Category::Assicurazione, u"14/06/2024"); // yesterday
    // Day 16 of the window. The line must repeat "1/7/2024" as it stands, so the date is parsed
    // for the order but not rewritten.
    Deadline(van, Category::Manutenzione, u"1/7/2024");    // as typed before tidying
    Deadline(van, Category::Bollo, u"20/12/2023");
    EndWithBlanks();
    EXPECT_THAT(Due(30), ElementsAre(u"20/12/2023 - SCADENZA BOLLO: BB222BB - SCADUTA",
                                     u"14/06/2024 - SCADENZA ASSICURAZIONE: BB222BB - SCADUTA",
                                     u"15/06/2024 - SCADENZA REVISIONE: AA111AA",
                                     u"1/7/2024 - SCADENZA MANUTENZIONE: BB222BB",
                                     u"15/07/2024 - SCADENZA BOLLO: AA111AA"));
    // A window of zero days still keeps today's deadline and the overdue ones; it cuts off only
    // what lies ahead.
    EXPECT_THAT(Due(0), ElementsAre(u"20/12/2023 - SCADENZA BOLLO: BB222BB - SCADUTA",
                                    u"14/06/2024 - SCADENZA ASSICURAZIONE: BB222BB - SCADUTA",
                                    u"15/06/2024 - SCADENZA REVISIONE: AA111AA"));
}

// 31/02/2024 has no place in the calendar, so neither the window nor the order can apply to it: it
// is shown behind the dated lines with its own mark rather than dropped. The valid date in 2030 is
// simply outside the window.
TEST_F(DueDeadlinesTest, ADateThatIsNoCalendarDateIsListedLast) {
    CRecDx& car = Vehicle(u"AA111AA");
    Deadline(car, Category::Bollo, u"31/02/2024");
    Deadline(car, Category::Revisione, u"10/06/2030");
    Deadline(car, Category::Revisione, u"01/06/2024");
    EXPECT_THAT(Due(30), ElementsAre(u"01/06/2024 - SCADENZA REVISIONE: AA111AA - SCADUTA",
                                     u"31/02/2024 - SCADENZA BOLLO: AA111AA - DATA NON VALIDA"));
}

// Readings written "40.000" and "39 500" make an odometer of 40.000 km; an
// entry without a Data is no reading, however high its Km.
TEST_F(DueDeadlinesTest, OdometerDeadlinesWithinTheKmOrPassed) {
    // The four deadlines are entered from the farthest to the nearest, the reverse of the expected
    // order, so that a list left in register order would fail.
    CRecDx& car = Vehicle(u"AB123CD");
    Reading(car, u"01/03/2024", u"39 500");
    Reading(car, u"01/05/2024", u"40.000 km");
    Add(car, Category::Manutenzione, u"", u"Gomme", u"300,00", u"99.000"); // has an amount
    KmDeadline(car, u"41.001", u"Cinghia");                                // 1.001 km to go
    KmDeadline(car, u"41.000", u"Tagliando");                              // exactly 1.000 km to go
    KmDeadline(car, u"40000", u"Olio");                                    // reached
    KmDeadline(car, u"39.000", u"Filtri");                                 // passed
    Vehicle(u"ZZ999ZZ", u"Moto");
    // In the windowed list a deadline without a known odometer gives no line; the start-up text
    // does list such deadlines.
    KmDeadline(*m_vehicles.back(), u"10.000", u"Catena"); // no reading to compare with
    EndWithBlanks();
    // Sorted by what is left against 40.000 km: Filtri -1.000, Olio 0, Tagliando 1.000. A deadline
    // just reached reads "mancano 0 km" and becomes "superata" only once the odometer is beyond
    // it. The typed "40000" comes out grouped, so the line is made from the number, not from the
    // text.
    EXPECT_THAT(Due(30),
                ElementsAre(u"AB123CD Auto - MANUTENZIONE: Filtri a 39.000 km - superata",
                            u"AB123CD Auto - MANUTENZIONE: Olio a 40.000 km - mancano 0 km",
                            u"AB123CD Auto - MANUTENZIONE: Tagliando a 41.000 km - "
                            u"mancano 1.000 km"));
    // One kilometre less in the limit drops Tagliando, which has exactly 1.000 to go, and shows
    // that the limit itself is included.
    EXPECT_THAT(Due(30, 999),
                ElementsAre(u"AB123CD Auto - MANUTENZIONE: Filtri a 39.000 km - superata",
                            u"AB123CD Auto - MANUTENZIONE: Olio a 40.000 km - mancano 0 km"));
}

// The two kinds cannot be compared with each other, so each is sorted on its own and the dated
// lines go first, even though the odometer deadline was entered first.
TEST_F(DueDeadlinesTest, DateLinesComeBeforeOdometerLines) {
    CRecDx& car = Vehicle(u"AB123CD");
    Reading(car, u"01/05/2024", u"40.000");
    KmDeadline(car, u"40.500", u"Tagliando");
    Deadline(car, Category::Bollo, u"30/06/2024");
    EXPECT_THAT(Due(30), ElementsAre(u"30/06/2024 - SCADENZA BOLLO: AB123CD",
                                     u"AB123CD Auto - MANUTENZIONE: Tagliando a 40.500 km - "
                                     u"mancano 500 km"));
    // This also destroys the vehicle behind car, which must not be used from here on.
    m_vehicles.clear();
    EXPECT_THAT(Due(30), IsEmpty());
}

// The start-up text has no window: 05/01/2025 is 204 days ahead and still listed. A reading alone
// opens no odometer section, so neither its heading nor a blank line may follow.
TEST_F(DueDeadlinesTest, StartUpTextIsTheDateLinesAloneWithoutOdometerDeadlines) {
    CRecDx& car = Vehicle(u"AA111AA");
    Reading(car, u"01/05/2024", u"40.000");
    Deadline(car, Category::Bollo, u"05/01/2025");
    Deadline(car, Category::Revisione, u"20/12/2024");
    EndWithBlanks();
    EXPECT_EQ(BuildStartupDeadlineText(m_vehicles, Today()),
              u"20/12/2024 - SCADENZA REVISIONE: AA111AA\r\n"
              u"05/01/2025 - SCADENZA BOLLO: AA111AA\r\n");
}

TEST_F(DueDeadlinesTest, StartUpTextMarksATypedDeadlineBeforeToday) {
    CRecDx& car = Vehicle(u"AB123CD");
    Deadline(car, Category::Bollo, u"01/03/2024");
    Deadline(car, Category::Assicurazione, u"15/06/2024"); // today: not yet past
    Deadline(car, Category::Revisione, u"05/01/2025");
    Deadline(car, Category::Manutenzione, u"primavera"); // no calendar date: as typed
    EndWithBlanks();
    const std::u16string expected = u"01/03/2024 - SCADENZA BOLLO: AB123CD - SCADUTA\r\n"
                                    u"15/06/2024 - SCADENZA ASSICURAZIONE: AB123CD\r\n"
                                    u"05/01/2025 - SCADENZA REVISIONE: AB123CD\r\n"
                                    u"primavera - SCADENZA MANUTENZIONE: AB123CD\r\n";
    EXPECT_EQ(BuildStartupDeadlineText(m_vehicles, Today()), expected);
    EXPECT_EQ(StartupTextRecordByRecord(m_vehicles), expected);
    // The summary without a clock is the lines as they always were.
    EXPECT_EQ(BuildDeadlineSummaryText(m_vehicles).substr(0, 38),
              u"01/03/2024 - SCADENZA BOLLO: AB123CD\r\n");
}

// No limit in kilometres applies here either: Cinghia is listed with 31.500 km to go. Distances
// are sorted across vehicles: the moto at 12.000 - 12.001 = -1 comes first, then the car at
// 120.000 - 118.500 = 1.500.
TEST_F(DueDeadlinesTest, StartUpTextListsEveryOdometerDeadlineAfterABlankLine) {
    CRecDx& car = Vehicle(u"AB123CD");
    Reading(car, u"01/05/2024", u"118.500");
    KmDeadline(car, u"150.000", u"Cinghia");
    KmDeadline(car, u"120.000", u"Tagliando");
    Deadline(car, Category::Bollo, u"05/01/2025");
    // An empty type must leave no stray blank in the line: "ZZ999ZZ - REVISIONE", not "ZZ999ZZ  -
    // REVISIONE".
    CRecDx& moto = Vehicle(u"ZZ999ZZ", u"");
    Reading(moto, u"01/05/2024", u"12.001");
    // Without a description the line goes straight from the category to "a 12.000 km". The
    // category is Revisione, so odometer deadlines are not limited to Manutenzione.
    Add(moto, Category::Revisione, u"", u"", u"", u"12.000");
    EndWithBlanks();
    EXPECT_EQ(BuildStartupDeadlineText(m_vehicles, Today()),
              u"05/01/2025 - SCADENZA BOLLO: AB123CD\r\n"
              u"\r\n"
              u"SCADENZE A KM:\r\n"
              u"ZZ999ZZ - REVISIONE: a 12.000 km - superata\r\n"
              u"AB123CD Auto - MANUTENZIONE: Tagliando a 120.000 km - mancano 1.500 km\r\n"
              u"AB123CD Auto - MANUTENZIONE: Cinghia a 150.000 km - mancano 31.500 km\r\n");
    // With the dated deadline and the moto gone, the odometer section opens the text, and the
    // blank line that parted it from the dates must go too. The erase ends the life of the vehicle
    // behind moto.
    m_vehicles.front()->Entries(Category::Bollo).clear();
    m_vehicles.erase(m_vehicles.begin() + 1);
    EXPECT_EQ(BuildStartupDeadlineText(m_vehicles, Today()),
              u"SCADENZE A KM:\r\n"
              u"AB123CD Auto - MANUTENZIONE: Tagliando a 120.000 km - mancano 1.500 km\r\n"
              u"AB123CD Auto - MANUTENZIONE: Cinghia a 150.000 km - mancano 31.500 km\r\n");
}

// The highest value counts, not the latest: 52.300 of February beats 51 000 of March. The undated
// 60.000 is a deadline and "n.d." holds no number, so neither changes the result. Before there is
// a reading the answer is nullopt, which differs from an odometer at zero.
TEST_F(DueDeadlinesTest, OdometerIsTheHighestDatedReadingOfAnyCategory) {
    CRecDx& car = Vehicle(u"AA111AA");
    EXPECT_EQ(VehicleOdometer(car), std::nullopt);
    Add(car, Category::Revisione, u"01/02/2024", u"Revisione", u"79,00", u"52.300");
    Reading(car, u"01/03/2024", u"51 000");
    Add(car, Category::Manutenzione, u"", u"Tagliando", u"", u"60.000");
    Reading(car, u"01/04/2024", u"n.d.");
    EXPECT_EQ(VehicleOdometer(car), 52300);
}

TEST_F(DueDeadlinesTest, BolloAndAssicurazioneHoldNoOdometerReadings) {
    CRecDx& moto = Vehicle(u"ZZ999ZZ", u"Moto");
    Reading(moto, u"01/05/2024", u"55.000");
    KmDeadline(moto, u"60.000", u"Tagliando");
    // Notes typed into the fields the forms of these categories leave unlabelled.
    Add(moto, Category::Assicurazione, u"01/03/2024", u"RC", u"310,00", u"polizza n. 123456");
    Add(moto, Category::Bollo, u"31/01/2024", u"Bollo", u"40,00", u"ricevuta 99000");
    Add(moto, Category::Bollo, u"", u"", u"", u"58.000");
    EXPECT_EQ(VehicleOdometer(moto), 55000);
    EndWithBlanks();
    const std::u16string expected =
        u"SCADENZE A KM:\r\n"
        u"ZZ999ZZ Moto - MANUTENZIONE: Tagliando a 60.000 km - mancano 5.000 km\r\n";
    EXPECT_EQ(BuildStartupDeadlineText(m_vehicles, Today()), expected);
    EXPECT_EQ(StartupTextRecordByRecord(m_vehicles), expected);
    EXPECT_THAT(
        Due(30, 5000),
        ElementsAre(u"ZZ999ZZ Moto - MANUTENZIONE: Tagliando a 60.000 km - mancano 5.000 km"));
}

// The start-up text made from records read one at a time, as the command
// line makes it: only the deadline lines, a few dates of each vehicle for the
// revisioni the law sets and a small register for the deadlines by odometer
// are kept.
std::u16string StartupTextRecordByRecord(const VehicleArray& vehicles) {
    DeadlineLines lines(Today());
    LegalRevisioneSource legal(Today());
    OdometerDeadlineSource odometer;
    for (const auto& vehicle : vehicles) {
        CRecDx texts; // as the reading hands a vehicle over: no entries
        texts.m_text = vehicle->m_text;
        legal.Vehicle(texts);
        odometer.Vehicle(texts);
        for (Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                lines.Add(texts, category, entry);
                legal.Entry(category, entry);
                odometer.Entry(category, entry);
            }
        }
    }
    std::u16string text;
    lines.ForEachInOrder([&](std::u16string_view line) { text.append(line).append(u"\r\n"); });
    text.append(LegalRevisioneSection(legal.Revisioni(), !text.empty()));
    return text.append(OdometerDeadlineSection(odometer.Vehicles(), !text.empty()));
}

TEST_F(DueDeadlinesTest, RecordByRecordTheStartUpTextIsTheSame) {
    CRecDx& car = Vehicle(u"AB123CD");
    Add(car, Category::Revisione, u"01/02/2024", u"Revisione", u"79,00", u"52.300");
    Reading(car, u"01/03/2024", u"51 000");
    Add(car, Category::Carburante, u"", u"Pieno", u"50,00", u"99.000"); // no date: no reading
    KmDeadline(car, u"53.000", u"Tagliando");
    Deadline(car, Category::Bollo, u"05/01/2025");
    CRecDx& van = Vehicle(u"XY000XX", u"Furgone");
    KmDeadline(van, u"10.000", u"Gomme");
    CRecDx& moto = Vehicle(u"ZZ999ZZ", u"");
    Reading(moto, u"01/05/2024", u"12.001");
    Add(moto, Category::Revisione, u"", u"", u"", u"12.701");
    Vehicle(u"QQ000QQ", u"Auto", u"01/03/2023"); // only the revisione the law sets
    EndWithBlanks();
    // QQ000QQ was registered on 01/03/2023: four years on, at the end of that month, gives
    // 31/03/2027.
    const std::u16string expected =
        u"05/01/2025 - SCADENZA BOLLO: AB123CD\r\n"
        u"\r\n"
        u"REVISIONI DI LEGGE:\r\n"
        u"31/03/2027 - SCADENZA REVISIONE: QQ000QQ (calcolata)\r\n"
        u"\r\n"
        u"SCADENZE A KM:\r\n"
        u"AB123CD Auto - MANUTENZIONE: Tagliando a 53.000 km - mancano 700 km\r\n"
        u"ZZ999ZZ - REVISIONE: a 12.701 km - mancano 700 km\r\n"
        u"XY000XX Furgone - MANUTENZIONE: Gomme a 10.000 km - km attuali non noti\r\n";
    // Both ways are held against the same literal text, so a mistake they share is caught as well
    // as a difference between them.
    EXPECT_EQ(StartupTextRecordByRecord(m_vehicles), expected);
    EXPECT_EQ(BuildStartupDeadlineText(m_vehicles, Today()), expected);
}

struct KmCase {
    std::int64_t value;
    std::u16string text;
};

// GoogleTest finds this overload by the argument's namespace and shows the number for a failed
// case instead of the raw bytes of the struct.
void PrintTo(const KmCase& km, std::ostream* out) {
    *out << km.value;
}

class KmTextTest : public testing::TestWithParam<KmCase> {};

// Points are set from the right, every three digits.
TEST_P(KmTextTest, GroupsOfThree) {
    EXPECT_EQ(KmText(GetParam().value), GetParam().text);
}

// 950 and 1000 lie on either side of the first point, 1234567 needs two. In -1500 the sign is not
// counted as a digit: "-1.500".
INSTANTIATE_TEST_SUITE_P(Values, KmTextTest,
                         testing::Values(KmCase{0, u"0"}, KmCase{950, u"950"},
                                         KmCase{1000, u"1.000"}, KmCase{120000, u"120.000"},
                                         KmCase{1234567, u"1.234.567"}, KmCase{-1500, u"-1.500"}));

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. An expected nullopt means that the argument is refused.
struct CountCase {
    std::string name;
    std::string text;
    std::optional<std::int32_t> expected;
};

void PrintTo(const CountCase& count, std::ostream* out) {
    *out << count.name;
}

class ReadCountArgumentTest : public testing::TestWithParam<CountCase> {};

// The second argument is the largest count accepted; beyond it the text is refused, not cut down
// to the limit.
TEST_P(ReadCountArgumentTest, Reads) {
    EXPECT_EQ(ReadCountArgument(GetParam().text, kMaxDueDays), GetParam().expected);
}

// The whole text must be digits: a sign, a leading blank or a trailing letter refuses it. "Huge"
// does not fit even 64 bits and must be refused rather than wrap round to a small number.
INSTANTIATE_TEST_SUITE_P(Arguments, ReadCountArgumentTest,
                         testing::Values(CountCase{"Thirty", "30", 30}, CountCase{"Zero", "0", 0},
                                         CountCase{"Largest", "36500", 36500},
                                         CountCase{"TooLarge", "36501", std::nullopt},
                                         CountCase{"Huge", "99999999999999999999", std::nullopt},
                                         CountCase{"Negative", "-1", std::nullopt},
                                         CountCase{"Plus", "+5", std::nullopt},
                                         CountCase{"Empty", "", std::nullopt},
                                         CountCase{"Letters", "3x", std::nullopt},
                                         CountCase{"Blank", " 5", std::nullopt}),
                         [](const auto& info) { return info.param.name; });

} // namespace
