// The command line's import writes what the window's import writes: the
// register of the exchange file read into memory, the trailing blank vehicle
// added and the register saved, byte for byte, with the same messages.
#include "bench/support/register_generator.h"
#include "datafile/register_file.h"
#include "exchange/exchange_export.h"
#include "exchange/exchange_import.h"
#include "records/code_page.h"

#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kTwoVehicles = fs::path(GARAGIONA_TEST_DATA) / "exchange_two_vehicles.csv";

struct Outcome {
    bool imported = false;
    std::string messages; // one line each
    std::string dataFile; // its bytes, or "none"
    bool operator==(const Outcome&) const = default;
};

std::string BytesOrNone(const fs::path& path) {
    return fs::exists(path) ? ReadFileBytes(path) : "none";
}

// The import as the window's register makes it, then saved.
Outcome ThroughARegister(const fs::path& csv, const fs::path& data) {
    VehicleArray vehicles;
    ImportResult result = ImportExchangeFile(csv, vehicles);
    if (result.imported) {
        AppendTrailingBlankVehicle(vehicles);
        try {
            SaveDataFile(data, vehicles);
        } catch (const GaragionaError& error) {
            result.imported = false;
            result.messages.emplace_back(error.what());
        }
    }
    std::string messages;
    for (const std::string& message : result.messages) {
        messages += message + "\n";
    }
    return {result.imported, messages, BytesOrNone(data)};
}

Outcome ThroughTheCommand(const fs::path& csv, const fs::path& data) {
    const CliRun run = RunCli({"import", csv.string(), data.string()});
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status;
    return {run.status == 0, run.err, BytesOrNone(data)};
}

// The command and the register give the same outcome for `bytes`, which are
// imported.
void ExpectTheSavedBytes(const TempDir& dir, const std::string& bytes, const std::string& name) {
    const fs::path csv = dir.File("in.csv");
    WriteFileBytes(csv, bytes);
    const Outcome command = ThroughTheCommand(csv, dir.File("command.txt"));
    EXPECT_TRUE(command.imported) << name << ": " << command.messages;
    EXPECT_EQ(command, ThroughARegister(csv, dir.File("saved.txt"))) << name;
    fs::remove(dir.File("command.txt"));
    fs::remove(dir.File("saved.txt"));
}

struct Case {
    const char* name;
    std::string csv;
};

const Case kCases[] = {
    {"empty file: the blank vehicle alone", ""},
    {"last vehicle without Tipo: no blank vehicle after it",
     "AA;Auto;;;;BOLLO;1/1/2020;;10;;;\r\nBB;;;;;"},
    {"same plate again later: two vehicles",
     "AA;Auto;;;;BOLLO;;x;;;;\nBB;Moto;;;;\nAA;Auto;;;;CARBURANTE;;y;;;;\n"},
    {"byte-order mark and UTF-8",
     "\xEF\xBB\xBF"
     "AA;Citt\xC3\xA0;;;;BOLLO;;;1;;;\r\nAA;Citt\xC3\xA0;;;;REVISIONE;;;2;;;\r\n"},
    {"a quote never closed, lines after it read",
     "AA;Auto;;;;BOLLO;;\"aperta;;;;\nBB;Moto;;;;BOLLO;;;5;;;\n"},
    {"records without a category keyword", "AA;Auto;;;;bollo;;;;;;\nAA;Auto;;;;;;;;;;\n"},
    {"categories in any order, one coming back",
     "AA;Auto;;;;CARBURANTE;1;;;;;\nAA;Auto;;;;BOLLO;2;;;;;\nAA;Auto;;;;CARBURANTE;;;;9;;\n"
     "AA;Auto;;;;REVISIONE;;;;;;\n"},
    {"the blank vehicle of an export between two vehicles",
     "AA;Auto;;;;BOLLO;;x;;;;\n;;;;;BOLLO;;;;;;\nBB;Moto;;;;\n"},
    {"a vehicle without Targa and Tipo kept for the Km of its entry",
     "AA;Auto;;;;\n;;;;;CARBURANTE;;;;5;;\n"},
    {"vehicles without entries before the first entry",
     "AA;Auto;;;;\nBB;Moto;;;;\nCC;;;;;MANUTENZIONE;;y;;;;\n"},
    {"Windows-1252 bytes above 0x7F", "AA;Citt\xE0;;;;BOLLO;;\x80 \x93x\x94;;;;\n"},
    {"a text of 300 characters", "AA;Auto;;;;BOLLO;;" + std::string(300, 'x') + ";;;;\n"},
    // The same texts quoted and not, with doubled quotes, each line end, and
    // the last field ending the file without a line end.
    {"quoted and plain fields, doubled quotes, line ends",
     "AA;Auto;;;;BOLLO;1/1/2020;Bollo;10;;;\r\n\"AA\";\"Auto\";;;;\"BOLLO\";\"1/1/2020\";\"Bollo\";"
     "\"10\";;;\nAA;Auto;;;;BOLLO;;\"a \"\"b\"\"; "
     "c\";\"\"\"x\";y\"z;;\rAA;Auto;;;;BOLLO;;;;;;fine"},
    {"a quoted last field ending the file", "AA;Auto;;;;BOLLO;;;;;\"a\"\"\""},
    {"Windows-1252 after eight ASCII bytes", "AA;Auto;;;;BOLLO;;Revisione\x80\x9F\xE8;;;;\n"},
    {"the same in UTF-8 with its mark",
     "\xEF\xBB\xBF"
     "AA;Auto;;;;BOLLO;;Revisione\xE2\x82\xAC\xC5\xB8\xC3\xA8;;;;\n"},
};

TEST(CliImportBytes, WritesWhatImportingIntoARegisterAndSavingWrites) {
    const TempDir dir;
    for (const Case& c : kCases) {
        ExpectTheSavedBytes(dir, c.csv, c.name);
    }
    ExpectTheSavedBytes(dir, ReadFileBytes(kTwoVehicles), kTwoVehicles.filename().string());
}

// Every exchange file of the test data (the foreign ones are bytes like any
// other), and generated registers as the export writes them and as a
// spreadsheet saves them again in UTF-8.
TEST(CliImportBytes, TestDataAndGeneratedRegistersGiveTheSavedBytes) {
    const TempDir dir;
    std::vector<std::pair<std::string, std::string>> inputs; // name, bytes
    for (const auto& file : fs::directory_iterator(GARAGIONA_TEST_DATA)) {
        if (file.path().extension() == ".csv") {
            inputs.emplace_back(file.path().filename().string(), ReadFileBytes(file.path()));
        }
    }
    ASSERT_GE(inputs.size(), 2U);
    for (const unsigned seed : {1U, 2U}) {
        const std::string exported = ExportExchangeBytes(GenerateRegister(40, 3, seed));
        inputs.emplace_back("generated " + std::to_string(seed), exported);
        inputs.emplace_back("generated in UTF-8 " + std::to_string(seed),
                            "\xEF\xBB\xBF" + ToUtf8(DecodeCp1252(exported)));
    }
    for (const auto& [name, bytes] : inputs) {
        ExpectTheSavedBytes(dir, bytes, name);
    }
}

// The vehicle count up to 0xFFFE in two bytes, from 0xFFFF on in its long
// form: both sides of that edge, the trailing blank vehicle included in the
// count.
TEST(CliImportBytes, TheCountOnBothSidesOfItsLongForm) {
    const TempDir dir;
    const std::string firstVehicle("\xFF\xFF\x01\x00\x06\x00"
                                   "CRecDx",
                                   12);
    const struct {
        int vehicles;
        std::string count;
    } edges[] = {
        {65533, std::string("\xFE\xFF", 2)},
        {65534, std::string("\xFF\xFF\xFF\xFF\x00\x00", 6)},
    };
    for (const auto& edge : edges) {
        std::string csv;
        for (int i = 0; i < edge.vehicles; ++i) {
            // A line of a vehicle names a category: one without is skipped.
            csv.append("T").append(std::to_string(i)).append(";Auto;;;;BOLLO\n");
        }
        WriteFileBytes(dir.File("in.csv"), csv);
        const Outcome command = ThroughTheCommand(dir.File("in.csv"), dir.File("command.txt"));
        EXPECT_TRUE(command.imported) << edge.vehicles;
        EXPECT_EQ(command.dataFile.substr(0, edge.count.size()), edge.count) << edge.vehicles;
        EXPECT_EQ(command.dataFile.substr(edge.count.size(), firstVehicle.size()), firstVehicle)
            << edge.vehicles;
        EXPECT_EQ(command, ThroughARegister(dir.File("in.csv"), dir.File("saved.txt")))
            << edge.vehicles;
        fs::remove(dir.File("command.txt"));
        fs::remove(dir.File("saved.txt"));
    }
}

TEST(CliImportBytes, AFailedSaveComesAfterTheImportMessagesAndWritesNothing) {
    const TempDir dir;
    const fs::path csv = dir.File("in.csv");
    WriteFileBytes(csv, "AA;Auto;;;;BOLLO;;\"aperta\n");
    const fs::path data = dir.File("no such folder") / "Garagiona.txt";
    const Outcome command = ThroughTheCommand(csv, data);
    EXPECT_FALSE(command.imported);
    EXPECT_EQ(command.messages, csv.string() +
                                    ": riga 1 non importata (virgolette aperte e mai chiuse).\n" +
                                    "Impossibile scrivere il file " + data.string() + ".\n");
    EXPECT_EQ(command.dataFile, "none");
}

} // namespace
