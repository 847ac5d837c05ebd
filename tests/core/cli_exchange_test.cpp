#include "exchange/exchange_export.h"
#include "records/register_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        m_path = fs::temp_directory_path() / ("garagiona_cli_exchange_" + std::to_string(seed()));
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    fs::path operator/(const char* name) const { return m_path / name; }

private:
    fs::path m_path;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Runs garagiona-cli with `args`, each passed as one word.
CliRun RunCli(const TempFolder& folder, const std::vector<std::string>& args) {
    std::string command = "'" GARAGIONA_CLI "'";
    for (const std::string& arg : args) {
        command += " '" + arg + "'";
    }
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(out), ReadBytes(err)};
}

const fs::path kTwoVehicles = fs::path(GARAGIONA_TEST_DATA) / "exchange_two_vehicles.csv";

// Lines the saved trailing blank vehicle gives once it has been read back
// from the data file: loading ends each of its categories with a blank entry.
const std::string kBlankVehicleLines = ";;;;;BOLLO;;;;;;\r\n"
                                       ";;;;;REVISIONE;;;;;;\r\n"
                                       ";;;;;ASSICURAZIONE;;;;;;\r\n"
                                       ";;;;;MANUTENZIONE;;;;;;\r\n"
                                       ";;;;;CARBURANTE;;;;;;\r\n";

TEST(CliExport, WritesTheRegisterAsTheExportButtonDoes) {
    TempFolder folder;
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    vehicles[0]->m_text = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Propriet\u00e0", u"44"};
    vehicles[0]->SetEntryText(Category::Bollo, 0, 0, u"15/03/2012");
    vehicles[0]->SetEntryText(Category::Bollo, 0, 2, u"183,50 \u20ac");
    SaveDataFile(folder / "Garagiona.txt", vehicles);

    const CliRun run = RunCli(
        folder, {"export", (folder / "Garagiona.txt").string(), (folder / "out.csv").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string vehicle = "AB123CD;Utilitaria;01/02/2010;Propriet\xe0;44;";
    EXPECT_EQ(ReadBytes(folder / "out.csv"),
              vehicle + "BOLLO;15/03/2012;;183,50 \x80;;;\r\n" + vehicle + "BOLLO;;;;;;\r\n" +
                  vehicle + "REVISIONE;;;;;;\r\n" + vehicle + "ASSICURAZIONE;;;;;;\r\n" + vehicle +
                  "MANUTENZIONE;;;;;;\r\n" + vehicle + "CARBURANTE;;;;;;\r\n");
}

TEST(CliExport, MissingDataFileFails) {
    TempFolder folder;
    const CliRun run =
        RunCli(folder, {"export", (folder / "none.txt").string(), (folder / "out.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.empty());
    EXPECT_FALSE(fs::exists(folder / "out.csv"));
}

TEST(CliExport, UnwritableTargetKeepsTheOldFileAndNamesIt) {
    TempFolder folder;
    ASSERT_EQ(
        RunCli(folder, {"import", kTwoVehicles.string(), (folder / "data.txt").string()}).status,
        0);
    const fs::path target = folder / "out.csv";
    std::ofstream(target, std::ios::binary) << "old\r\n";
    fs::permissions(target, fs::perms::owner_read);
    const CliRun run = RunCli(folder, {"export", (folder / "data.txt").string(), target.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(target.string()));
    EXPECT_EQ(ReadBytes(target), "old\r\n");
}

TEST(CliImport, RebuildsTheRegisterAndExportsItBack) {
    TempFolder folder;
    const fs::path data = folder / "data.txt";
    const CliRun run = RunCli(folder, {"import", kTwoVehicles.string(), data.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    VehicleArray vehicles;
    LoadDataFile(data, vehicles);
    ASSERT_EQ(vehicles.size(), 3u); // two vehicles and the trailing blank one
    EXPECT_EQ(vehicles[1]->m_text[3], u"Citt\u00e0 di Bra");
    EXPECT_EQ(vehicles[0]->GetEntryText(Category::Assicurazione, 0, 1), u"Polizza; RC auto");
    EXPECT_EQ(vehicles[1]->GetEntryText(Category::Revisione, 0, 1), u"\"Gomme\" nuove");
    EXPECT_TRUE(vehicles[2]->m_text[1].empty());

    // The exchange file comes back whole, followed by the blank vehicle's lines.
    ASSERT_EQ(RunCli(folder, {"export", data.string(), (folder / "out.csv").string()}).status, 0);
    EXPECT_EQ(ReadBytes(folder / "out.csv"), ReadBytes(kTwoVehicles) + kBlankVehicleLines);
}

TEST(CliImport, EmptyExchangeFileGivesTheTrailingBlankVehicleOnly) {
    TempFolder folder;
    std::ofstream(folder / "empty.csv", std::ios::binary);
    ASSERT_EQ(
        RunCli(folder, {"import", (folder / "empty.csv").string(), (folder / "data.txt").string()})
            .status,
        0);
    VehicleArray vehicles;
    LoadDataFile(folder / "data.txt", vehicles);
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_TRUE(vehicles[0]->m_text[0].empty());
}

TEST(CliImport, RefusesToReplaceADataFileWithoutForce) {
    TempFolder folder;
    const fs::path data = folder / "data.txt";
    std::ofstream(data, std::ios::binary) << "precious";
    const CliRun refused = RunCli(folder, {"import", kTwoVehicles.string(), data.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("--force"));
    EXPECT_THAT(refused.err, HasSubstr(data.string()));
    EXPECT_EQ(ReadBytes(data), "precious");

    const CliRun forced =
        RunCli(folder, {"import", "--force", kTwoVehicles.string(), data.string()});
    EXPECT_EQ(forced.status, 0) << forced.err;
    VehicleArray vehicles;
    LoadDataFile(data, vehicles);
    EXPECT_EQ(vehicles.size(), 3u);
}

TEST(CliImport, MissingExchangeFileFailsAndWritesNothing) {
    TempFolder folder;
    const CliRun run =
        RunCli(folder, {"import", (folder / "none.csv").string(), (folder / "data.txt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("none.csv"));
    EXPECT_FALSE(fs::exists(folder / "data.txt"));
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
};

class CliExchangeUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CliExchangeUsage, HelpAndWrongArguments) {
    TempFolder folder;
    const CliRun run = RunCli(folder, GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    const std::string& usage = GetParam().status == 0 ? run.out : run.err;
    EXPECT_THAT(usage, StartsWith("Usage: garagiona-cli " + GetParam().args[0]));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliExchangeUsage,
    testing::Values(UsageCase{"export_help", {"export", "--help"}, 0},
                    UsageCase{"import_help", {"import", "--help"}, 0},
                    UsageCase{"export_one_argument", {"export", "a"}, 2},
                    UsageCase{"import_three_arguments", {"import", "a", "b", "c"}, 2},
                    UsageCase{"import_force_only", {"import", "--force", "a"}, 2}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

} // namespace
