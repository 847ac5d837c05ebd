#include "datafile/register_file.h"
#include "records/code_page.h"
#include "records/date_text.h"
#include "reports/expense_summary.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

using testing::HasSubstr;
using testing::Not;

// The texts are stored by position: date, a fixed "Voce", amount, kilometres and a last one left
// empty. An empty amount is what the fixture uses for its deadlines.
CRecSx MakeEntry(std::u16string data, std::u16string importo, std::u16string km = u"") {
    CRecSx entry;
    entry.m_text = {std::move(data), u"Voce", std::move(importo), std::move(km), u""};
    return entry;
}

class CliReportsTest : public testing::Test {
protected:
    void SetUp() override {
        // A fixed time zone, replacing one already set, keeps the local year and day the same on
        // every machine; tzset makes the process take it up, so both come before the first date is
        // worked out.
        setenv("TZ", "Europe/Rome", 1);
        tzset();
        // Dated last year, so that every entry lies in the year window whenever the test runs.
        const std::u16string year = FromUtf8(std::to_string(LocalYear(std::time(nullptr)) - 1));
        auto car = MakeVehicle(u"AB123CD", u"Auto", u"15/03/2010");
        car->Entries(Category::Bollo).push_back(MakeEntry(u"10/01/" + year, u"245,30"));
        // Far in the future and without an amount: it shows up among the deadlines and adds
        // nothing to the expenses.
        car->Entries(Category::Bollo).push_back(MakeEntry(u"10/01/2099", u""));
        car->Entries(Category::Carburante)
            .push_back(MakeEntry(u"02/02/" + year, u"60,00", u"1000"));
        car->Entries(Category::Carburante)
            .push_back(MakeEntry(u"03/03/" + year, u"70,00", u"1600"));
        // The plate starts with a letter outside ASCII to test the match on Unicode text, and the
        // date lacks its leading zeros on purpose.
        auto moto = MakeVehicle(u"\u00c0X 99", u"Moto", u"1/2/2024");
        moto->Entries(Category::Revisione).push_back(MakeEntry(u"05/05/2098", u""));
        moto->Entries(Category::Manutenzione).push_back(MakeEntry(u"04/04/" + year, u"80,00"));
        // The car goes first because the summary test takes it as m_vehicles[0].
        m_vehicles.push_back(std::move(car));
        m_vehicles.push_back(std::move(moto));
        for (auto& vehicle : m_vehicles) {
            for (Category c : kAllCategories) {
                vehicle->EnsureBlankEntry(c);
            }
        }
        SaveDataFile(DataFile(), m_vehicles);
    }

    static std::unique_ptr<CRecDx> MakeVehicle(std::u16string plate, std::u16string type,
                                               std::u16string registered) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->m_text = {std::move(plate), std::move(type), std::move(registered), u"", u""};
        return vehicle;
    }

    std::string DataFile() const { return m_dir.File("Garagiona.txt").string(); }

    // The expected output: the summary as LF lines, without the two lines
    // that move with the clock (cost per day and days).
    static std::string StableLines(const std::string& text) {
        std::string out;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            // The piece keeps its line end: in "a\nb\n" the first runs from 0 to 1, two
            // characters, and the next starts at 2.
            const std::string line = text.substr(start, end - start + 1);
            if (!line.starts_with("EURO/GG") && !line.starts_with("GIORNI")) {
                out += line;
            }
            start = end + 1;
        }
        return out;
    }

    static std::string WithLf(const std::u16string& text) {
        std::string utf8 = ToUtf8(text);
        std::string out;
        // Dropping single bytes cannot damage a character, since in UTF-8 the bytes of a longer
        // sequence are all 0x80 or above.
        for (char c : utf8) {
            if (c != '\r') {
                out += c;
            }
        }
        return out;
    }

    TempDir m_dir;
    VehicleArray m_vehicles;
};

TEST_F(CliReportsTest, SummaryPrintsTheVehicleSummaryWithLfLineEnds) {
    const CliRun run = RunCli({"summary", DataFile(), "AB123CD"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Built from the vehicle in memory, not from the file, so a text lost in saving or loading
    // would show as a difference too.
    const ExpenseSummary expected = BuildExpenseSummaryText(*m_vehicles[0], std::time(nullptr));
    EXPECT_EQ(StableLines(run.out), StableLines(WithLf(expected.text)));
    EXPECT_THAT(run.out, Not(HasSubstr("\r")));
    // 245,30 + 60,00 + 70,00 makes 375,30, and the fill-ups at 1000 and 1600 km are 600 km apart.
    EXPECT_THAT(run.out, HasSubstr("SPESE TOTALI:\t\t 375,30\nKM TOTALI:\t\t 600\n"));
    // StableLines removed this line from both sides above, so its presence is checked here,
    // without its number.
    EXPECT_THAT(run.out, HasSubstr("\nGIORNI TOTALI:\t\t "));
}

// The plate is matched as Unicode text; the start date 1/2/2024 reads month 0.
TEST_F(CliReportsTest, UnreadableStartDateGivesTextWithoutDaysAndAMessage) {
    const CliRun run = RunCli({"summary", DataFile(), "\xc3\x80X 99"});
    EXPECT_EQ(run.status, 0);
    // The bad date is reported on standard error only; the status stays 0 and the rest of the
    // summary is still printed.
    EXPECT_EQ(run.err, "Data di inizio non valida: \"1/2/2024\" (veicolo \xc3\x80X 99 - Moto). "
                       "Giorni e costo al giorno non calcolati.\n");
    // The moto has no kilometres, hence "n.d."; the yearly total following at once shows that no
    // line about days stands between them.
    EXPECT_THAT(run.out, HasSubstr("EURO/KM TOTALI:\t\t n.d.\nSPESE TOTALI ANNO "));
    EXPECT_THAT(run.out, HasSubstr("SPESE MANUTENZIONE:\t 80,00\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("GIORNI")));
}

// The car spent 245,30 + 60,00 + 70,00 last year and the moto 80,00.
TEST_F(CliReportsTest, SummaryOfAllPrintsTheHouseholdYear) {
    const CliRun run = RunCli({"summary", DataFile(), "--tutti"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string year = std::to_string(LocalYear(std::time(nullptr)) - 1);
    EXPECT_EQ(run.out, "SPESE TOTALI ANNO " + year +
                           ":\t 455,30\n"
                           "+ AB123CD - Auto:\t 375,30\n"
                           "+ \xc3\x80X 99 - Moto:\t 80,00\n"
                           "\n"
                           "SPESE BOLLO:\n+ ANNO " +
                           year +
                           ":\t\t 245,30\n\n"
                           "SPESE REVISIONE:\n+ ANNO " +
                           year +
                           ":\t\t 0,00\n\n"
                           "SPESE ASSICURAZIONE:\n+ ANNO " +
                           year +
                           ":\t\t 0,00\n\n"
                           "SPESE MANUTENZIONE:\n+ ANNO " +
                           year +
                           ":\t\t 80,00\n\n"
                           "SPESE CARBURANTE:\n+ ANNO " +
                           year + ":\t\t 130,00\n\n");
}

TEST_F(CliReportsTest, SummaryOfUnknownPlateFails) {
    const CliRun run = RunCli({"summary", DataFile(), "ZZ999ZZ"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr("ZZ999ZZ"));
}

TEST_F(CliReportsTest, DeadlinesListsTheSortedLinesWithLfLineEnds) {
    // The car was saved first, yet its 2099 deadline must follow the moto's of 2098, so the order
    // comes from the dates and not from the file.
    const CliRun run = RunCli({"deadlines", DataFile()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The car, in use and never inspected, was due four years after 15/03/2010;
    // the moto's own Revisione deadline comes first.
    EXPECT_EQ(run.out, "05/05/2098 - SCADENZA REVISIONE: \xc3\x80X 99\n"
                       "10/01/2099 - SCADENZA BOLLO: AB123CD\n"
                       "\n"
                       "REVISIONI DI LEGGE:\n"
                       "31/03/2014 - SCADENZA REVISIONE: AB123CD - SCADUTA (calcolata)\n");
}

struct BadRun {
    std::string name;
    std::vector<std::string> args;
};

// Takes the parameter through WithParamInterface because CliReportsTest already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class CliReportsFailureTest : public CliReportsTest, public testing::WithParamInterface<BadRun> {};

TEST_P(CliReportsFailureTest, UnreadableDataFileGivesStatusOne) {
    // Only broken.txt is written; nothing creates missing.txt, so "@missing" leads to a file that
    // does not exist.
    WriteFileBytes(m_dir.File("broken.txt"), "not a register");
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        // Only a whole argument counts as a mark: "@broken" loses its first character and becomes
        // broken.txt in the test's folder, while a plate passes unchanged.
        if (arg == "@broken" || arg == "@missing") {
            arg = m_dir.File(arg.substr(1) + ".txt").string();
        }
    }
    const CliRun run = RunCli(args);
    // Status 1 tells a file that cannot be read from wrong usage, which gives 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliReportsFailureTest,
    testing::Values(BadRun{"SummaryMissing", {"summary", "@missing", "AB123CD"}},
                    BadRun{"SummaryDamaged", {"summary", "@broken", "AB123CD"}},
                    BadRun{"DeadlinesMissing", {"deadlines", "@missing"}},
                    BadRun{"DeadlinesDamaged", {"deadlines", "@broken"}}),
    [](const auto& info) { return info.param.name; });

TEST(CliReportsHelpTest, EachCommandDescribesItself) {
    for (const char* command : {"summary", "deadlines"}) {
        const CliRun run = RunCli({command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.out, HasSubstr(std::string("Uso: garagiona-cli ") + command));
    }
    // `summary` needs both a file and a plate, `deadlines` at least a file; with fewer arguments
    // the status is 2, so the file named here need not exist.
    EXPECT_EQ(RunCli({"summary", "only-one-argument"}).status, 2);
    EXPECT_EQ(RunCli({"deadlines"}).status, 2);
}

} // namespace
