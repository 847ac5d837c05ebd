#include "datafile/register_file.h"
#include "records/code_page.h"
#include "reports/deadline_summary.h"
#include "support/cli_runner.h"
#include "support/day_from_today.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

class CliDueDeadlinesTest : public testing::Test {
protected:
    void SetUp() override {
        auto car = std::make_unique<CRecDx>();
        car->m_text = {u"AB123CD", u"Auto", u"15/03/2010", u"", u""};
        // 30 and 31 days sit on either side of the 30-day window used below: the bollo must be
        // listed, the revisione must not.
        Add(*car, Category::Bollo, DayFromToday(30), u"", u"");
        Add(*car, Category::Revisione, DayFromToday(31), u"", u"");
        Add(*car, Category::Assicurazione, DayFromToday(-1), u"", u"");
        // This refuelling gives the odometer reading, 40.000 km, from which distances are counted:
        // 41.000 leaves 1.000 km and 45.000 leaves 5.000.
        Add(*car, Category::Carburante, DayFromToday(-20), u"50,00", u"40.000");
        Add(*car, Category::Manutenzione, "", u"", u"41.000", u"Tagliando");
        Add(*car, Category::Manutenzione, "", u"", u"45.000", u"Cinghia");
        for (Category c : kAllCategories) {
            car->EnsureBlankEntry(c);
        }
        VehicleArray vehicles;
        vehicles.push_back(std::move(car));
        SaveDataFile(DataFile(), vehicles);
    }

    static void Add(CRecDx& vehicle, Category category, const std::string& data,
                    std::u16string importo, std::u16string km, std::u16string what = u"Voce") {
        // Fields go in by position: date, description, amount, km, price per litre. The date comes
        // as UTF-8 from the day helper and is converted; the other texts are already UTF-16.
        CRecSx entry;
        entry.m_text = {FromUtf8(data), std::move(what), std::move(importo), std::move(km), u""};
        vehicle.Entries(category).push_back(std::move(entry));
    }

    std::string DataFile() const { return m_dir.File("Garagiona.txt").string(); }

    TempDir m_dir;
};

TEST_F(CliDueDeadlinesTest, WithinListsOnlyWhatIsDue) {
    const CliRun run = RunCli({"deadlines", DataFile(), "--within", "30"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // An overdue deadline is listed too, marked SCADUTA, and day 30 itself counts as within.
    // Without --km the default distance takes in 1.000 km but not 5.000.
    EXPECT_EQ(run.out,
              DayFromToday(-1) + " - SCADENZA ASSICURAZIONE: AB123CD - SCADUTA\n" +
                  DayFromToday(30) + " - SCADENZA BOLLO: AB123CD\n" +
                  "AB123CD Auto - MANUTENZIONE: Tagliando a 41.000 km - mancano 1.000 km\n");
}

TEST_F(CliDueDeadlinesTest, KmNarrowsTheOdometerDeadlines) {
    // 999 is one short of the 1.000 km left, so the distance deadline drops out, and --within 0
    // still keeps the overdue one. The file comes last here: options may precede it.
    const CliRun run = RunCli({"deadlines", "--within", "0", "--km", "999", DataFile()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, DayFromToday(-1) + " - SCADENZA ASSICURAZIONE: AB123CD - SCADUTA\n");
}

TEST_F(CliDueDeadlinesTest, WithoutWithinPrintsTheStartUpSummary) {
    const CliRun run = RunCli({"deadlines", DataFile()});
    ASSERT_EQ(run.status, 0) << run.err;
    // This revisione is 31 days ahead, outside the window tested above, yet the summary shows it.
    EXPECT_THAT(run.out, HasSubstr(" - SCADENZA REVISIONE: AB123CD\n"));
    EXPECT_THAT(
        run.out,
        testing::EndsWith("\nSCADENZE A KM:\n"
                          "AB123CD Auto - MANUTENZIONE: Tagliando a 41.000 km - mancano 1.000 km\n"
                          "AB123CD Auto - MANUTENZIONE: Cinghia a 45.000 km - mancano 5.000 km\n"));
}

// The revisione the law sets, read record by record as the command line
// does, is what the window shows. The dates keep the result the same all day:
// AB123CD, inspected a month ago, is due in about two years; CD456EF, in use
// and never inspected, was due four years after 15/03/2010.
TEST_F(CliDueDeadlinesTest, RevisioniTheLawSetsAsTheWindowShowsThem) {
    auto car = std::make_unique<CRecDx>();
    car->m_text = {u"AB123CD", u"Auto", u"15/03/2010", u"", u""};
    Add(*car, Category::Bollo, DayFromToday(5), u"", u"");
    Add(*car, Category::Revisione, DayFromToday(-30), u"79,00", u"");
    Add(*car, Category::Carburante, DayFromToday(-20), u"50,00", u"40.000");
    Add(*car, Category::Manutenzione, "", u"", u"45.000", u"Tagliando");
    auto van = std::make_unique<CRecDx>();
    van->m_text = {u"CD456EF", u"Furgone", u"15/03/2010", u"", u""};
    Add(*van, Category::Carburante, DayFromToday(-10), u"50,00", u"");
    VehicleArray vehicles;
    vehicles.push_back(std::move(car));
    vehicles.push_back(std::move(van));
    // Replaces the register that SetUp saved under the same name.
    SaveDataFile(DataFile(), vehicles);

    const CliRun run = RunCli({"deadlines", DataFile()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The command reads the real clock: so does the text it is compared with.
    std::string shown = ToUtf8(BuildStartupDeadlineText(vehicles, std::time(nullptr)));
    // The built text has carriage returns that the command does not print, so they go before the
    // comparison.
    std::erase(shown, '\r');
    EXPECT_EQ(run.out, shown);
    // 15/03/2010 plus four years falls in March 2014, and the deadline is the last day of that
    // month.
    EXPECT_THAT(run.out,
                HasSubstr("\nREVISIONI DI LEGGE:\n"
                          "31/03/2014 - SCADENZA REVISIONE: CD456EF - SCADUTA (calcolata)\n"));
    // The text runs on into the next heading, so it also pins AB123CD as the last line of its
    // section.
    EXPECT_THAT(run.out,
                HasSubstr(" - SCADENZA REVISIONE: AB123CD (calcolata)\n\nSCADENZE A KM:\n"));

    // Zero days shuts out AB123CD, about two years away, and the bollo due in five days; the
    // distance of 5.000 km is beyond the default.
    const CliRun due = RunCli({"deadlines", DataFile(), "--within", "0"});
    ASSERT_EQ(due.status, 0) << due.err;
    EXPECT_EQ(due.out, "31/03/2014 - SCADENZA REVISIONE: CD456EF - SCADUTA (calcolata)\n");
}

struct BadArguments {
    std::string name;
    std::vector<std::string> args; // "@file" stands for the data file
    std::string reason;
};

// googletest finds this by the parameter's type and prints the case name in place of the struct's
// contents.
void PrintTo(const BadArguments& arguments, std::ostream* out) {
    *out << arguments.name;
}

// Inherits SetUp, so "@file" becomes a register that loads and the arguments are the one thing
// wrong.
class CliDueDeadlinesArgumentsTest : public CliDueDeadlinesTest,
                                     public testing::WithParamInterface<BadArguments> {};

TEST_P(CliDueDeadlinesArgumentsTest, SayWhatIsWrongWithStatusTwo) {
    std::vector<std::string> args{"deadlines"};
    for (const std::string& arg : GetParam().args) {
        // The table of cases is built before the fixture's folder exists, so the path can be put
        // in only here.
        args.push_back(arg == "@file" ? DataFile() : arg);
    }
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, StartsWith("garagiona-cli deadlines: " + GetParam().reason + "\n"));
    EXPECT_THAT(run.err,
                HasSubstr("Uso: garagiona-cli deadlines FILEDATI [--within GIORNI [--km KM]]\n"));
}

// The limits are inclusive: 36500 is the last accepted number of days, so 36501 is refused. What
// follows --within is taken as its value even when it starts with a dash, and km must be plain
// digits, without the thousands point used in the data file.
INSTANTIATE_TEST_SUITE_P(
    Wrong, CliDueDeadlinesArgumentsTest,
    testing::Values(
        BadArguments{"NoFile", {"--within", "30"}, "manca FILEDATI"},
        BadArguments{"WithinWithoutNumber", {"@file", "--within"}, "--within vuole un numero"},
        BadArguments{"WithinNotANumber",
                     {"@file", "--within", "trenta"},
                     "--within vuole un numero intero da 0 a 36500, non 'trenta'"},
        BadArguments{"WithinNegative",
                     {"@file", "--within", "-1"},
                     "--within vuole un numero intero da 0 a 36500, non '-1'"},
        BadArguments{"WithinTooLarge",
                     {"@file", "--within", "36501"},
                     "--within vuole un numero intero da 0 a 36500, non '36501'"},
        BadArguments{"KmNotANumber",
                     {"@file", "--within", "30", "--km", "1.000"},
                     "--km vuole un numero intero da 0 a 2147483647, non '1.000'"},
        BadArguments{"KmAlone", {"@file", "--km", "500"}, "--km si usa solo con --within"},
        BadArguments{"WithinTwice",
                     {"@file", "--within", "3", "--within", "4"},
                     "--within è indicato due volte"},
        BadArguments{"UnknownOption", {"@file", "--entro", "3"}, "opzione sconosciuta '--entro'"},
        BadArguments{
            "TwoFiles", {"@file", "other.txt"}, "un solo FILEDATI, non anche 'other.txt'"}),
    [](const auto& info) { return info.param.name; });

} // namespace
