// garagiona-cli import-from: the history of another program added to a
// register, its preview first; a second import of the same file adds nothing.
#include "datafile/register_file.h"
#include "support/cli_runner.h"
#include "support/folder_files.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kFuelio = (fs::path(GARAGIONA_TEST_DATA) / "fuelio_km_litres.csv").string();

// The fixture's vehicle, new to the register, and its entries by category:
// two paid Bollo, the Revisione reminder, the insurance paid and its
// reminder, four costs and two reminders of maintenance, three fill-ups.
const std::string kPreview =
    "Importazione da fuelio_km_litres.csv nel veicolo AB123CD (nuovo: Fiat Panda):\n"
    "  Bollo: 2 spese\n"
    "  Revisione: 1 spesa, di cui 1 scadenza\n"
    "  Assicurazione: 2 spese, di cui 1 scadenza\n"
    "  Manutenzione: 6 spese, di cui 2 scadenze\n"
    "  Carburante: 3 spese\n";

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
        {"an unknown program", {"import-from", "drivvo", kFuelio, data}, 2},
        {"a file missing", {"import-from", "fuelio", folder.File("no.csv").string(), data}, 1},
        {"not a Fuelio backup", {"import-from", "fuelio", notFuelio, data}, 1},
        {"LubeLogger without a plate", {"import-from", "lubelogger", notFuelio, data}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_FALSE(run.err.empty());
        EXPECT_FALSE(fs::exists(data));
    }
}

} // namespace
