#include "datafile/register_file.h"
#include "exchange/exchange_export.h"
#include "support/cli_runner.h"
#include "support/sample_register.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

const fs::path kTwoVehicles = fs::path(GARAGIONA_TEST_DATA) / "exchange_two_vehicles.csv";

// Lines the saved trailing blank vehicle gives once it has been read back
// from the data file: loading ends each of its categories with a blank entry.
const std::string kBlankVehicleLines = ";;;;;BOLLO;;;;;;\r\n"
                                       ";;;;;REVISIONE;;;;;;\r\n"
                                       ";;;;;ASSICURAZIONE;;;;;;\r\n"
                                       ";;;;;MANUTENZIONE;;;;;;\r\n"
                                       ";;;;;CARBURANTE;;;;;;\r\n";

TEST(CliExport, WritesTheRegisterAsTheExportButtonDoes) {
    TempDir folder;
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    vehicles[0]->m_text = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Propriet\u00e0", u"44"};
    // Entry field 0 is the date and field 2 the amount; the rest of the entry stays empty.
    vehicles[0]->SetEntryText(Category::Bollo, 0, 0, u"15/03/2012");
    vehicles[0]->SetEntryText(Category::Bollo, 0, 2, u"183,50 \u20ac");
    SaveDataFile(folder.File("Garagiona.txt"), vehicles);

    const CliRun run =
        RunCli({"export", folder.File("Garagiona.txt").string(), folder.File("out.csv").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The export is in Windows-1252, one byte per character: the accented a is E0 and, below, the
    // euro sign is 80. Each line repeats these five vehicle fields.
    const std::string vehicle = "AB123CD;Utilitaria;01/02/2010;Propriet\xe0;44;";
    // One filled Bollo line, then a blank one for each of the five categories. The trailing blank
    // vehicle has no entries here, so it gives no line.
    EXPECT_EQ(ReadFileBytes(folder.File("out.csv")),
              vehicle + "BOLLO;15/03/2012;;183,50 \x80;;;\r\n" + vehicle + "BOLLO;;;;;;\r\n" +
                  vehicle + "REVISIONE;;;;;;\r\n" + vehicle + "ASSICURAZIONE;;;;;;\r\n" + vehicle +
                  "MANUTENZIONE;;;;;;\r\n" + vehicle + "CARBURANTE;;;;;;\r\n");
}

TEST(CliExport, MissingDataFileFails) {
    TempDir folder;
    const CliRun run =
        RunCli({"export", folder.File("none.txt").string(), folder.File("out.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.empty());
    // A failed load must not leave an empty exchange file behind.
    EXPECT_FALSE(fs::exists(folder.File("out.csv")));
}

TEST(CliExport, UnwritableTargetKeepsTheOldFileAndNamesIt) {
    TempDir folder;
    // Gives the export a valid data file, so that the target is what makes it fail.
    ASSERT_EQ(RunCli({"import", kTwoVehicles.string(), folder.File("data.txt").string()}).status,
              0);
    const fs::path target = folder.File("out.csv");
    std::ofstream(target, std::ios::binary) << "old\r\n";
    // The folder stays writable, so renaming a temporary file over the target would succeed; the
    // command has to refuse because the file itself is read-only.
    fs::permissions(target, fs::perms::owner_read);
    const CliRun run = RunCli({"export", folder.File("data.txt").string(), target.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(target.string()));
    EXPECT_EQ(ReadFileBytes(target), "old\r\n");
}

// The exchange file is written as the data file is read, so damage found
// half-way through a large file must still leave the old exchange file, and
// no temporary file, behind.
TEST(CliExport, DamageFoundHalfWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir folder;
    SaveDataFile(folder.File("data.txt"), SampleRegister(u"grande", 40, 40));
    std::string bytes = ReadFileBytes(folder.File("data.txt"));
    ASSERT_GT(bytes.size(), 200000U); // several pieces of the export written before the cut
    // Cutting the tail leaves the start readable, so the export is well under way when reading
    // fails.
    bytes.resize(bytes.size() - 100);
    WriteFileBytes(folder.File("data.txt"), bytes);
    const fs::path target = folder.File("out.csv");
    WriteFileBytes(target, "old\r\n");

    const CliRun run = RunCli({"export", folder.File("data.txt").string(), target.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Tentativo di accedere a un file senza nome oltre la fine.\n");
    EXPECT_EQ(ReadFileBytes(target), "old\r\n");
    // The two are data.txt and out.csv: no temporary file, and no copy of the damaged one either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST(CliImport, RebuildsTheRegisterAndExportsItBack) {
    TempDir folder;
    const fs::path data = folder.File("data.txt");
    const CliRun run = RunCli({"import", kTwoVehicles.string(), data.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    VehicleArray vehicles;
    LoadDataFile(data, vehicles);
    ASSERT_EQ(vehicles.size(), 3u); // two vehicles and the trailing blank one
    // Accented text comes through the import intact; so, below, do a semicolon and quotation marks
    // inside a field.
    EXPECT_EQ(vehicles[1]->m_text[3], u"Citt\u00e0 di Bra");
    EXPECT_EQ(vehicles[0]->GetEntryText(Category::Assicurazione, 0, 1), u"Polizza; RC auto");
    EXPECT_EQ(vehicles[1]->GetEntryText(Category::Revisione, 0, 1), u"\"Gomme\" nuove");
    EXPECT_TRUE(vehicles[2]->m_text[1].empty());

    // The exchange file comes back whole, followed by the blank vehicle's lines.
    ASSERT_EQ(RunCli({"export", data.string(), folder.File("out.csv").string()}).status, 0);
    EXPECT_EQ(ReadFileBytes(folder.File("out.csv")),
              ReadFileBytes(kTwoVehicles) + kBlankVehicleLines);
}

TEST(CliImport, EmptyExchangeFileGivesTheTrailingBlankVehicleOnly) {
    TempDir folder;
    // The unnamed stream creates the file and closes it at the end of the statement, with nothing
    // in it. An empty exchange file is valid input, so the import ends with status 0.
    std::ofstream(folder.File("empty.csv"), std::ios::binary);
    ASSERT_EQ(
        RunCli({"import", folder.File("empty.csv").string(), folder.File("data.txt").string()})
            .status,
        0);
    VehicleArray vehicles;
    LoadDataFile(folder.File("data.txt"), vehicles);
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_TRUE(vehicles[0]->m_text[0].empty());
}

TEST(CliImport, RefusesToReplaceADataFileWithoutForce) {
    TempDir folder;
    const fs::path data = folder.File("data.txt");
    // The old content is not a register: the refusal depends on the file being there, not on what
    // it holds.
    std::ofstream(data, std::ios::binary) << "precious";
    const CliRun refused = RunCli({"import", kTwoVehicles.string(), data.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("--force"));
    EXPECT_THAT(refused.err, HasSubstr(data.string()));
    EXPECT_EQ(ReadFileBytes(data), "precious");

    const CliRun forced = RunCli({"import", "--force", kTwoVehicles.string(), data.string()});
    EXPECT_EQ(forced.status, 0) << forced.err;
    VehicleArray vehicles;
    LoadDataFile(data, vehicles);
    EXPECT_EQ(vehicles.size(), 3u);
}

TEST(CliImport, MissingExchangeFileFailsAndWritesNothing) {
    TempDir folder;
    const CliRun run =
        RunCli({"import", folder.File("none.csv").string(), folder.File("data.txt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("none.csv"));
    // The target did not exist before, so a failed import must not have created it.
    EXPECT_FALSE(fs::exists(folder.File("data.txt")));
}

// args starts with the command's name, which the test also uses to build the expected usage line.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
};

class CliExchangeUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CliExchangeUsage, HelpAndWrongArguments) {
    const CliRun run = RunCli(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    // Help that was asked for goes to standard output; usage shown for an error goes to standard
    // error.
    const std::string& usage = GetParam().status == 0 ? run.out : run.err;
    EXPECT_THAT(usage, StartsWith("Uso: garagiona-cli " + GetParam().args[0]));
}

// Paths such as "a" need not exist: a wrong count gives status 2, not the 1 of a missing file. In
// import_force_only, --force is not counted as a path, which leaves one where two are needed.
INSTANTIATE_TEST_SUITE_P(
    Table, CliExchangeUsage,
    testing::Values(UsageCase{"export_help", {"export", "--help"}, 0},
                    UsageCase{"import_help", {"import", "--help"}, 0},
                    UsageCase{"export_one_argument", {"export", "a"}, 2},
                    UsageCase{"import_three_arguments", {"import", "a", "b", "c"}, 2},
                    UsageCase{"import_force_only", {"import", "--force", "a"}, 2}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

} // namespace
