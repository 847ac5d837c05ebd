// garagiona-cli export FILEDATI FILE.xlsx and garagiona-cli calendar: the
// files written as the window writes them, the permission bits of the data
// file, the arguments, and the failures (status 1, a message naming the
// file, nothing left behind).
#include "datafile/register_file.h"
#include "records/code_page.h"
#include "support/as_nobody.h"
#include "support/cli_runner.h"
#include "support/day_from_today.h"
#include "support/family_register.h"
#include "support/file_reader.h"
#include "support/folder_files.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::StartsWith;

class CliSpreadsheetCalendar : public testing::Test {
protected:
    void SetUp() override {
        fs::permissions(m_dir.Path(), fs::perms(0755));
        SaveDataFile(DataFile(), FamilyRegister());
        fs::permissions(DataFile(), fs::perms(0640));
    }

    std::string DataFile() const { return m_dir.File("Garagiona.txt").string(); }
    std::string Out(const std::string& name) const { return m_dir.File(name).string(); }

    static fs::perms Mode(const std::string& path) {
        return fs::status(path).permissions() & fs::perms::mask;
    }

    TempDir m_dir;
};

TEST_F(CliSpreadsheetCalendar, ExportWritesASpreadsheetForAnXlsxEnding) {
    for (const std::string name : {"famiglia.xlsx", "FAMIGLIA.XLSX"}) {
        const CliRun run = RunCli({"export", DataFile(), Out(name)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Mode(Out(name)), fs::perms(0640)) << name;
        const ReaderRun read = ReadWith("xlsx_cells.py", Out(name));
        ASSERT_EQ(read.status, 0) << testing::PrintToString(read.lines);
        EXPECT_THAT(read.lines,
                    IsSupersetOf({"sheet Spese freeze=A2 filter=A1:J15",
                                  "sheet Veicoli freeze=A2 filter=A1:G3",
                                  "D2 d dd/mm/yyyy 2024-01-31", "F2 n #,##0.00 \"\u20ac\" 182.4"}));
    }
}

TEST_F(CliSpreadsheetCalendar, ExportWritesTheExchangeFileForAnyOtherEnding) {
    for (const std::string name : {"Garagiona.csv", "Garagiona.txt.bak", "senza"}) {
        const CliRun run = RunCli({"export", DataFile(), Out(name)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(ReadFileBytes(Out(name)),
                    StartsWith("AB123CD;Fiat Panda;12/03/2021;Rossi;51;BOLLO;31/01/2025;"
                               "Bollo 2025;;;;\r\n"))
            << name;
    }
}

// Deadlines 10 and 100 days from today and one by odometer: two events, or
// one within 30 days; the one by odometer in the description.
class CliCalendar : public CliSpreadsheetCalendar {
protected:
    void SetUp() override {
        fs::permissions(m_dir.Path(), fs::perms(0755));
        auto car = std::make_unique<CRecDx>();
        car->m_text = {u"AB123CD", u"Fiat Panda", u"", u"", u""};
        Add(*car, Category::Bollo, FromUtf8(DayFromToday(10)), u"Bollo", u"");
        Add(*car, Category::Assicurazione, FromUtf8(DayFromToday(100)), u"RC auto", u"");
        Add(*car, Category::Manutenzione, u"", u"Tagliando", u"120.000");
        for (Category c : kAllCategories) {
            car->EnsureBlankEntry(c);
        }
        VehicleArray vehicles;
        vehicles.push_back(std::move(car));
        SaveDataFile(DataFile(), vehicles);
        fs::permissions(DataFile(), fs::perms(0600));
    }

    static void Add(CRecDx& vehicle, Category category, std::u16string data, std::u16string what,
                    std::u16string km) {
        CRecSx entry;
        entry.m_text = {std::move(data), std::move(what), u"", std::move(km), u""};
        vehicle.Entries(category).push_back(std::move(entry));
    }

    // The DTSTART lines of the calendar read back.
    static std::vector<std::string> Starts(const ReaderRun& read) {
        std::vector<std::string> starts;
        for (const std::string& line : read.lines) {
            if (line.starts_with("  DTSTART ")) {
                starts.push_back(line.substr(10));
            }
        }
        return starts;
    }

    // dd/mm/yyyy as the reader shows a date, yyyy-mm-dd.
    static std::string IsoDay(const std::string& day) {
        return "date " + day.substr(6, 4) + "-" + day.substr(3, 2) + "-" + day.substr(0, 2);
    }
};

TEST_F(CliCalendar, WritesAnEventForEachDeadlineByDate) {
    const CliRun run = RunCli({"calendar", DataFile(), Out("scadenze.ics")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Mode(Out("scadenze.ics")), fs::perms(0600));
    const ReaderRun read = ReadWith("ics_events.py", Out("scadenze.ics"));
    ASSERT_EQ(read.status, 0) << testing::PrintToString(read.lines);
    EXPECT_EQ(Starts(read),
              (std::vector<std::string>{IsoDay(DayFromToday(10)), IsoDay(DayFromToday(100))}));
    EXPECT_THAT(read.lines, Contains("calendar DESCRIPTION Scadenze del registro di GARAGIONA.||"
                                     "Scadenze a km (senza data):|AB123CD Fiat Panda - "
                                     "MANUTENZIONE: Tagliando a 120.000 km - km attuali non noti"));
}

TEST_F(CliCalendar, WithinKeepsTheDeadlinesDueByThen) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"calendar", DataFile(), Out("30.ics"), "--within", "30"},
          std::vector<std::string>{"calendar", "--within", "30", DataFile(), Out("30.ics")}}) {
        const CliRun run = RunCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const ReaderRun read = ReadWith("ics_events.py", Out("30.ics"));
        EXPECT_EQ(Starts(read), std::vector<std::string>{IsoDay(DayFromToday(10))});
    }
}

struct BadArguments {
    const char* name;
    std::vector<std::string> args; // "@data" stands for the data file, "@out" for the output
    const char* firstLine;
};

void PrintTo(const BadArguments& bad, std::ostream* out) {
    *out << bad.name;
}

class CliCalendarArguments : public CliCalendar,
                             public testing::WithParamInterface<BadArguments> {};

TEST_P(CliCalendarArguments, AreRefusedWithStatus2) {
    std::vector<std::string> args{"calendar"};
    for (const std::string& arg : GetParam().args) {
        args.push_back(arg == "@data" ? DataFile() : arg == "@out" ? Out("x.ics") : arg);
    }
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), GetParam().firstLine);
    EXPECT_EQ(FolderFiles(m_dir.Path()), std::vector<std::string>{"Garagiona.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliCalendarArguments,
    testing::Values(
        BadArguments{"NoOutput",
                     {"@data"},
                     "Uso: garagiona-cli calendar FILEDATI FILE.ics "
                     "[--within GIORNI]"},
        BadArguments{"ThreeFiles",
                     {"@data", "@out", "altro.ics"},
                     "Uso: garagiona-cli calendar FILEDATI FILE.ics [--within GIORNI]"},
        BadArguments{"WithinNotANumber",
                     {"@data", "@out", "--within", "trenta"},
                     "garagiona-cli calendar: --within vuole un numero intero da 0 a 36500, non "
                     "'trenta'"},
        BadArguments{"WithinTooFar",
                     {"@data", "@out", "--within", "36501"},
                     "garagiona-cli calendar: --within vuole un numero intero da 0 a 36500, non "
                     "'36501'"},
        BadArguments{"WithinWithoutNumber",
                     {"@data", "@out", "--within"},
                     "garagiona-cli calendar: --within vuole un numero"},
        BadArguments{"WithinTwice",
                     {"@data", "@out", "--within", "1", "--within", "2"},
                     "garagiona-cli calendar: --within è indicato due volte"},
        BadArguments{"UnknownOption",
                     {"@data", "@out", "--km", "100"},
                     "garagiona-cli calendar: opzione sconosciuta '--km'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliCalendar, HelpSaysHowItIsUsed) {
    const CliRun run = RunCli({"calendar", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, StartsWith("Uso: garagiona-cli calendar FILEDATI FILE.ics "
                                    "[--within GIORNI]\n"));
    EXPECT_EQ(run.err, "");
}

struct OutputFault {
    const char* name;
    const char* command; // "export" or "calendar"
    const char* fileName;
};

void PrintTo(const OutputFault& fault, std::ostream* out) {
    *out << fault.name;
}

class CliOutputFault : public CliCalendar, public testing::WithParamInterface<OutputFault> {};

// A missing folder, and a folder without the write bit (as an unprivileged
// user, to whom that is an obstacle): status 1, the message naming the file,
// nothing left behind.
TEST_P(CliOutputFault, FailsNamingTheFileAndLeavesNothing) {
    const fs::path missing = m_dir.File("manca") / GetParam().fileName;
    CliRun run = RunCli({GetParam().command, DataFile(), missing.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Impossibile scrivere il file " + missing.string() + ".\n");
    EXPECT_EQ(FolderFiles(m_dir.Path()), std::vector<std::string>{"Garagiona.txt"});

    const fs::path locked = m_dir.File("sola-lettura");
    fs::create_directory(locked);
    GiveToNobody(locked);
    GiveToNobody(DataFile());
    fs::permissions(locked, fs::perms(0555));
    const fs::path path = locked / GetParam().fileName;
    EXPECT_TRUE(RunAsNobody([&] {
        const CliRun refused = RunCli({GetParam().command, DataFile(), path.string()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, "Accesso negato a " + path.string() + ".\n");
        return !testing::Test::HasFailure();
    }));
    EXPECT_EQ(FolderFiles(locked), std::vector<std::string>{});
    fs::permissions(locked, fs::perms(0755));
}

INSTANTIATE_TEST_SUITE_P(Table, CliOutputFault,
                         testing::Values(OutputFault{"Spreadsheet", "export", "famiglia.xlsx"},
                                         OutputFault{"Calendar", "calendar", "scadenze.ics"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
