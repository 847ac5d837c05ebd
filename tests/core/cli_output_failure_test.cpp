// A command whose standard output cannot be written (a full disk, an output
// closed by the caller) says so on stderr and ends with status 1: a report
// sent nowhere never passes for an empty one. import-from writes its preview
// first and, when that fails, leaves the register and its backups as they were.
#include "datafile/register_file.h"
#include "records/code_page.h"
#include "support/cli_runner.h"
#include "support/day_from_today.h"
#include "support/folder_files.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

const std::string kFuelio = (fs::path(GARAGIONA_TEST_DATA) / "fuelio_km_litres.csv").string();

// A folder of the user's files: a register of one vehicle, AB123CD, with a
// paid Bollo, a Bollo due in ten days and a Tagliando due at 41.000 km, and
// one backup of it.
class UserFolder {
public:
    UserFolder() {
        auto car = std::make_unique<CRecDx>();
        car->m_text = {u"AB123CD", u"Auto", u"15/03/2010", u"", u""};
        Add(*car, Category::Bollo, FromUtf8(DayFromToday(-300)), u"120,50", u"");
        Add(*car, Category::Bollo, FromUtf8(DayFromToday(10)), u"", u"");
        Add(*car, Category::Manutenzione, u"", u"", u"41.000");
        for (Category c : kAllCategories) {
            car->EnsureBlankEntry(c);
        }
        VehicleArray vehicles;
        vehicles.push_back(std::move(car));
        SaveDataFile(DataFile(), vehicles);
        fs::create_directory(m_dir.File("backup"));
        fs::copy_file(DataFile(), m_dir.File("backup") / "Garagiona-2024-01-01.txt");
    }

    std::string Folder() const { return m_dir.Path().string(); }
    std::string DataFile() const { return m_dir.File("Garagiona.txt").string(); }
    std::vector<std::string> Backups() const { return FolderFiles(m_dir.File("backup")); }

private:
    static void Add(CRecDx& vehicle, Category category, std::u16string data, std::u16string importo,
                    std::u16string km) {
        CRecSx entry;
        entry.m_text = {std::move(data), u"Voce", std::move(importo), std::move(km), u""};
        vehicle.Entries(category).push_back(std::move(entry));
    }

    TempDir m_dir;
};

// A command line, its words given the folder; "{data}" stands for the data
// file, "{folder}" for its folder.
struct PrintingCommand {
    const char* name;
    std::vector<std::string> words;
};

void PrintTo(const PrintingCommand& command, std::ostream* out) {
    *out << command.name;
}

std::vector<std::string> Arguments(const PrintingCommand& command, const UserFolder& folder) {
    std::vector<std::string> args;
    for (const std::string& word : command.words) {
        args.push_back(word == "{data}"     ? folder.DataFile()
                       : word == "{folder}" ? folder.Folder()
                                            : word);
    }
    return args;
}

const PrintingCommand kPrintingCommands[] = {
    {"dump", {"dump", "{data}"}},
    {"summary", {"summary", "{data}", "AB123CD"}},
    {"deadlines", {"deadlines", "{data}"}},
    {"deadlines_within", {"deadlines", "{data}", "--within", "30"}},
    {"backups", {"backups", "{folder}"}},
    {"import_from_dry_run", {"import-from", "fuelio", kFuelio, "{data}", "--dry-run"}},
    {"import_from", {"import-from", "fuelio", kFuelio, "{data}"}},
    {"help", {"--help"}},
    {"dump_help", {"dump", "--help"}},
    {"rewrite_help", {"rewrite", "--help"}},
    {"summary_help", {"summary", "--help"}},
    {"fuel_help", {"fuel", "--help"}},
    {"deadlines_help", {"deadlines", "--help"}},
    {"export_help", {"export", "--help"}},
    {"import_help", {"import", "--help"}},
    {"import_from_help", {"import-from", "--help"}},
    {"backups_help", {"backups", "--help"}},
    {"calendar_help", {"calendar", "--help"}},
};

struct UnwritableOutput {
    const char* name;
    CliStdout to;
    const char* message;
};

void PrintTo(const UnwritableOutput& output, std::ostream* out) {
    *out << output.name;
}

const UnwritableOutput kUnwritableOutputs[] = {
    {"full_disk", CliStdout::FullDisk, "Impossibile scrivere l'uscita: il disco è pieno.\n"},
    {"closed", CliStdout::Closed, "Impossibile scrivere l'uscita: l'uscita standard è chiusa.\n"},
};

class CliOutputFailure
    : public testing::TestWithParam<std::tuple<PrintingCommand, UnwritableOutput>> {};

TEST_P(CliOutputFailure, Status1TheMessageAndNothingWritten) {
    const auto& [command, output] = GetParam();
    const UserFolder folder;
    const std::vector<std::string> args = Arguments(command, folder);
    // What the command prints when it can: the run below has output to lose.
    const CliRun printed = RunCli(args);
    ASSERT_EQ(printed.status, 0) << printed.err;
    ASSERT_NE(printed.out, "");

    const UserFolder unwritten;
    const std::string before = ReadFileBytes(unwritten.DataFile());
    const CliRun run = RunCli(Arguments(command, unwritten), {0, 20, output.to});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(output.message));
    EXPECT_EQ(ReadFileBytes(unwritten.DataFile()), before);
    EXPECT_EQ(unwritten.Backups(), std::vector<std::string>{"Garagiona-2024-01-01.txt"});
}

INSTANTIATE_TEST_SUITE_P(Table, CliOutputFailure,
                         testing::Combine(testing::ValuesIn(kPrintingCommands),
                                          testing::ValuesIn(kUnwritableOutputs)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The commands that print nothing on stdout do their work whatever it is.
class CliSilentCommand : public testing::TestWithParam<UnwritableOutput> {};

TEST_P(CliSilentCommand, WritesItsFileAndEndsWithStatus0) {
    const UserFolder folder;
    const std::string csv = folder.Folder() + "/Garagiona.csv";
    const std::string copy = folder.Folder() + "/copia.txt";
    const std::string rebuilt = folder.Folder() + "/ricostruito.txt";
    const std::vector<std::vector<std::string>> commands = {
        {"export", folder.DataFile(), csv},
        {"rewrite", folder.DataFile(), copy},
        {"import", csv, rebuilt},
        {"export", folder.DataFile(), folder.Folder() + "/famiglia.xlsx"},
        {"calendar", folder.DataFile(), folder.Folder() + "/scadenze.ics"},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args[0]);
        const CliRun run = RunCli(args, {0, 20, GetParam().to});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(fs::exists(args[2]));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CliSilentCommand, testing::ValuesIn(kUnwritableOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
