// garagiona-cli import-from: the history of another program added to a
// register, its preview first; a second import of the same file adds nothing.
#include "datafile/register_file.h"
#include "support/cli_runner.h"
#include "support/folder_files.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kFuelio = (fs::path(GARAGIONA_TEST_DATA) / "fuelio_km_litres.csv").string();

// The fixture's vehicle, new to the register, and its entries by category:
// two paid Bollo, the Revisione reminder, the insurance paid and its
// reminder, four costs and two reminders of maintenance, three fill-ups, each
// with its first and last date and its total: Bollo 183,50 + 120,00;
// maintenance 180,50 + 420,00 + 3,50 + 2,90; fuel 72,45 + 36,00 + 61,60.
const std::string kPreview =
    "Importazione da fuelio_km_litres.csv nel veicolo AB123CD (nuovo: Fiat Panda):\n"
    "  Bollo: 2 spese, dal 20/01/2024 al 02/03/2024, totale 303,50\n"
    "  Revisione: 1 spesa, di cui 1 scadenza, il 06/05/2026\n"
    "  Assicurazione: 2 spese, di cui 1 scadenza, dal 31/01/2024 al 31/01/2025, totale 389,90\n"
    "  Manutenzione: 6 spese, di cui 2 scadenze, dal 15/11/2023 al 06/05/2027, totale 606,90\n"
    "  Carburante: 3 spese, dal 05/03/2024 al 02/04/2024, totale 170,05\n";

TEST(CliImportFrom, ThePreviewThenTheRegisterThenNothingTwice) {
    TempDir folder;
    const std::string data = folder.File("Garagiona.txt").string();

    const CliRun dry = RunCli({"import-from", "fuelio", kFuelio, data, "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, kPreview);
    EXPECT_FALSE(fs::exists(data));

    const CliRun run = RunCli({"import-from", "fuelio", kFuelio, data});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kPreview);
    VehicleArray vehicles;
    LoadDataFile(data, vehicles, DamagedFileCopy::Skip);
    ASSERT_EQ(vehicles.size(), 2u); // the vehicle and the blank row
    EXPECT_EQ(vehicles[0]->m_text[CRecDx::Targa], u"AB123CD");
    EXPECT_EQ(vehicles[0]->GetEntryText(Category::Carburante, 2, CRecSx::Km), u"121800");

    const std::string written = ReadFileBytes(data);
    const CliRun again = RunCli({"import-from", "fuelio", kFuelio, data});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "Importazione da fuelio_km_litres.csv nel veicolo AB123CD:\n"
                         "  nessuna spesa da aggiungere\n"
                         "Già presenti, non aggiunte di nuovo: 14\n");
    EXPECT_EQ(ReadFileBytes(data), written);
}

// The backup inside a zip, as Fuelio may hand it over, gives the same entries.
TEST(CliImportFrom, AFuelioBackupInAZip) {
    TempDir folder;
    const std::string data = folder.File("Garagiona.txt").string();
    const std::string zip = folder.File("backup.zip").string();
    WriteFileBytes(
        zip, Zip({{"leggimi.txt", "altro", 0}, {"vehicle-1-sync.csv", ReadFileBytes(kFuelio)}}));

    const CliRun run = RunCli({"import-from", "fuelio", zip, data, "--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Importazione da backup.zip" + kPreview.substr(kPreview.find(" nel veicolo")));

    WriteFileBytes(zip, Zip({{"leggimi.txt", "altro", 0}}));
    const CliRun none = RunCli({"import-from", "fuelio", zip, data, "--dry-run"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("backup.zip"), std::string::npos) << none.err;
}

TEST(CliImportFrom, WhatItRefuses) {
    TempDir folder;
    const std::string data = folder.File("Garagiona.txt").string();
    const std::string notFuelio = folder.File("altro.csv").string();
    WriteFileBytes(notFuelio, "a,b,c\n1,2,3\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {"an unknown program", {"import-from", "mycar", kFuelio, data}, 2},
        {"a file missing", {"import-from", "fuelio", folder.File("no.csv").string(), data}, 1},
        {"not a Fuelio backup", {"import-from", "fuelio", notFuelio, data}, 1},
        {"LubeLogger without a plate", {"import-from", "lubelogger", notFuelio, data}, 1},
        {"not a Drivvo export", {"import-from", "drivvo", notFuelio, data, "--targa", "AB1"}, 1},
        {"Drivvo without a plate",
         {"import-from", "drivvo", GARAGIONA_TEST_DATA "/drivvo_en_24.csv", data},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_FALSE(run.err.empty());
        EXPECT_FALSE(fs::exists(data));
    }
}

// The second import of a file already imported finds every entry there:
// the register is not written again, no backup is taken.
TEST(CliImportFrom, TheSameFileAgainWritesNothing) {
    TempDir folder;
    const fs::path data = folder.File("Garagiona.txt");
    VehicleArray golf;
    golf.push_back(std::make_unique<CRecDx>());
    golf.back()->m_text = {u"EF456GH", u"Golf", u"", u"", u""};
    SaveDataFile(data, golf);
    const CliRun first = RunCli({"import-from", "fuelio", kFuelio, data.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    fs::remove_all(folder.File("backup"));
    const auto hourAgo = fs::last_write_time(data) - std::chrono::hours(1);
    fs::last_write_time(data, hourAgo);
    const std::string written = ReadFileBytes(data);

    const CliRun again = RunCli({"import-from", "fuelio", kFuelio, data.string()});

    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "Importazione da fuelio_km_litres.csv nel veicolo AB123CD:\n"
                         "  nessuna spesa da aggiungere\n"
                         "Già presenti, non aggiunte di nuovo: 14\n");
    EXPECT_EQ(ReadFileBytes(data), written);
    EXPECT_EQ(fs::last_write_time(data), hourAgo);
    EXPECT_FALSE(fs::exists(folder.File("backup")));
    EXPECT_THAT(FolderFiles(folder.Path()),
                testing::ElementsAre(".Garagiona.lock", "Garagiona.txt"));
}

// A deadline by odometer typed with only its Km, last of its category, is
// still due after the import adds the backup's maintenance after it; the
// odometer is the backup's last fill-up, at 121.800 km.
TEST(CliImportFrom, AnOdometerDeadlineStaysDue) {
    TempDir folder;
    const fs::path data = folder.File("Garagiona.txt");
    VehicleArray panda;
    panda.push_back(std::make_unique<CRecDx>());
    panda.back()->m_text = {u"AB123CD", u"Panda", u"", u"", u""};
    CRecSx deadline;
    deadline.m_text = {u"", u"", u"", u"150000", u""};
    panda.back()->Entries(Category::Manutenzione).push_back(deadline);
    SaveDataFile(data, panda);

    const CliRun run = RunCli({"import-from", "fuelio", kFuelio, data.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    const CliRun due = RunCli({"deadlines", data.string()});
    EXPECT_EQ(due.status, 0) << due.err;
    EXPECT_THAT(due.out, testing::HasSubstr("AB123CD Panda - MANUTENZIONE: a 150.000 km - "
                                            "mancano 28.200 km"));
}

bool HasControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\n') || byte == 0x7F;
    });
}

// Names and texts of the file reach the terminal as visible text: a zip
// entry's name, a value a problem quotes, the file's own name.
TEST(CliImportFrom, ControlCharactersOfTheFileAreShownEscaped) {
    TempDir folder;
    const std::string data = folder.File("Garagiona.txt").string();

    const std::string zip = folder.File("backup.zip").string();
    WriteFileBytes(zip, Zip({{"vehicle-\x1b]0;titolo\a\r\n-sync.csv", "x", 14}}));
    const CliRun zipped = RunCli({"import-from", "fuelio", zip, data});
    EXPECT_EQ(zipped.status, 1);
    EXPECT_EQ(zipped.err, "garagiona-cli: " + zip +
                              ": Il file \"vehicle-\\x1b]0;titolo\\x07\\r\\n-sync.csv\" "
                              "nell'archivio zip è compresso con un metodo non supportato (14).\n");

    const std::string csv = folder.File("fuel\x1b[31m.csv").string();
    WriteFileBytes(csv, "Date,Odometer,FuelConsumed,Cost\n"
                        "\"13/03\x1b[2J\a2024\",10600,30,53.70\n"
                        "\"28/03/2024\xc2\x9b\",11050,25,45.00\n"
                        "30/03/2024,11300,20,36.00\n");
    const CliRun lube =
        RunCli({"import-from", "lubelogger", csv, data, "--targa", "AB123CD", "--dry-run"});
    EXPECT_EQ(lube.status, 0) << lube.err;
    EXPECT_EQ(lube.out, "Importazione da fuel\\x1b[31m.csv nel veicolo AB123CD (nuovo: AB123CD):\n"
                        "  Carburante: 1 spesa, il 30/03/2024, totale 36,00\n"
                        "Righe non lette: 2\n"
                        "  riga 2: data non valida: 13/03\\x1b[2J\\x072024\n"
                        "  riga 3: data non valida: 28/03/2024\\u009b\n");
    EXPECT_FALSE(HasControlBytes(zipped.err + lube.out));
}

// A Car Report backup of two cars: each into the vehicle of its name, added;
// one car alone into the vehicle --targa names, which the preview says. What
// the recurring costs give depends on today, so only the rest is compared.
TEST(CliImportFrom, ACarReportBackupCarByCar) {
    TempDir folder;
    const std::string data = folder.File("Garagiona.txt").string();
    const std::string backup = std::string(GARAGIONA_TEST_DATA) + "/carreport_two_cars";

    const CliRun two = RunCli({"import-from", "carreport", backup, data});
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_THAT(two.out,
                ::testing::HasSubstr(
                    "Importazione da carreport_two_cars nel veicolo Panda (nuovo: Panda):\n"));
    EXPECT_THAT(two.out, ::testing::HasSubstr("Importazione da carreport_two_cars nel veicolo "
                                              "Vecchia Punto (nuovo: Vecchia Punto):\n"));
    // The Bollo of 180,50 a year, from 28/02/2023 up to its end in 2025.
    EXPECT_THAT(two.out, ::testing::HasSubstr(
                             "  Bollo: 3 spese, dal 28/02/2023 al 28/02/2025, totale 541,50\n"));
    EXPECT_THAT(two.out,
                ::testing::HasSubstr("L'auto \"Vecchia Punto\" è accantonata dal 30/06/2025.\n"));
    const CliRun again = RunCli({"import-from", "carreport", backup + "/car.csv", data});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_THAT(again.out, ::testing::Not(::testing::HasSubstr(" spese")));

    TempDir one;
    for (const char* table : {"car.csv", "refueling.csv"}) {
        std::string bytes = ReadFileBytes(fs::path(backup) / table);
        if (std::string(table) == "car.csv") { // the Panda alone
            bytes = bytes.substr(0, bytes.find("2,Vecchia Punto"));
        }
        WriteFileBytes(one.File(table), bytes);
    }
    const CliRun alone = RunCli({"import-from", "carreport", one.File("car.csv").string(), data,
                                 "--targa", "AB123CD", "--dry-run"});
    EXPECT_EQ(alone.status, 0) << alone.err;
    // 1.240,50 + 36,60.
    EXPECT_THAT(alone.out, ::testing::HasSubstr("nel veicolo AB123CD (nuovo: Panda):\n"
                                                "  Carburante: 2 spese, dal 10/01/2026 al "
                                                "25/01/2026, totale 1.277,10\n"));
    EXPECT_THAT(alone.out,
                ::testing::HasSubstr("L'auto \"Panda\" di Car Report va nel veicolo AB123CD.\n"));
    // The Punto's fill-up names a car not in car.csv.
    EXPECT_THAT(alone.out, ::testing::HasSubstr("riga 5: refueling.csv: auto sconosciuta: 2\n"));
}

} // namespace
