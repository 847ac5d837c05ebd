// The reader of Car Report's and Autu Mandu's CSV backup: two cars, each a
// vehicle; the fuel from fuel_type.csv, a quoted "1,240.5", a partial fill,
// a yearly insurance with and without an end date, an income left out,
// reminders by date and by km; the folder, a CSV of it or a zip of it; a
// backup written before 3.24.1 refused.
#include "exchange/car_report_csv.h"
#include "exchange/car_report_files.h"
#include "exchange/foreign_merge.h"

#include "support/foreign_import_lines.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono;

// The day the tests read the backup on.
const sys_days kToday = sys_days(year(2026) / March / 15);

const std::string kFolder = std::string(GARAGIONA_TEST_DATA) + "/carreport_two_cars";

const Lines kPanda = {
    // "1,240.5" over 689.25 l is 1.7998 a litre.
    "CARBURANTE|10/01/2026|Pieno Benzina - Eni, Via Roma|1.240,50|15230|1,800",
    // At 23:30 +0100: the day it names, not the day in UTC.
    "CARBURANTE|25/01/2026|Parziale GPL - mezzo pieno|36,60|15700|1,830",
    // Yearly from 01/04/2024 and no end: twice up to 15/03/2026, the next one
    // a deadline.
    "ASSICURAZIONE|01/04/2024|Assicurazione RCA|420,00||",
    "ASSICURAZIONE|01/04/2025|Assicurazione RCA|420,00||",
    "ASSICURAZIONE|01/04/2026|Assicurazione RCA|||",
    "MANUTENZIONE|10/09/2025|Tagliando - cambio olio|250,00|14500|",
    // 12 months and 15000 km after 10/09/2025 at 14500 km.
    "MANUTENZIONE|10/09/2026|Tagliando|||",
    "MANUTENZIONE||Tagliando||29500|",
};

const Lines kPunto = {
    // Fuel type "Default": no fuel named.
    "CARBURANTE|01/03/2025|Pieno - nota \"citata\"|53,07|81000|1,740",
    // Yearly up to 01/03/2025: three times, no deadline after the end.
    "BOLLO|28/02/2023|Bollo auto|180,50||",
    "BOLLO|28/02/2024|Bollo auto|180,50||",
    "BOLLO|28/02/2025|Bollo auto|180,50||",
    // Every 24 months from 20/05/2025.
    "REVISIONE|20/05/2025|Revisione|79,00||",
    "REVISIONE|20/05/2027|Revisione|||",
    "MANUTENZIONE||Cambio gomme||80000|",
    "MANUTENZIONE|31/03/2026|Controllo pressione|||",
};

CarReportTables FolderTables() {
    CarReportTables tables;
    for (const char* name : {"car.csv", "fuel_type.csv", "station.csv", "refueling.csv",
                             "other_cost.csv", "reminder.csv"}) {
        tables[name] = TestDataBytes(std::string("carreport_two_cars/") + name);
    }
    return tables;
}

void ExpectTheTwoCars(const CarReportImport& backup) {
    ASSERT_TRUE(backup.readable) << backup.refusal;
    ASSERT_EQ(backup.cars.size(), 2u);
    const ForeignImport& panda = backup.cars[0];
    EXPECT_EQ(panda.plate, u"Panda");
    EXPECT_EQ(panda.tipo, u"Panda");
    EXPECT_EQ(ForeignEntryLines(panda), kPanda);
    EXPECT_EQ(ForeignProblemLines(panda), Lines{});
    EXPECT_EQ(panda.notes, Lines{"1 entrata non importata (un costo di Car Report con importo "
                                 "negativo è un'entrata)"});
    const ForeignImport& punto = backup.cars[1];
    EXPECT_EQ(punto.plate, u"Vecchia Punto");
    EXPECT_EQ(ForeignEntryLines(punto), kPunto);
    EXPECT_EQ(punto.notes, Lines{"L'auto \"Vecchia Punto\" è accantonata dal 30/06/2025."});
}

TEST(CarReportCsv, ReadsEveryTableOfTwoCars) {
    ExpectTheTwoCars(ReadCarReportTables(FolderTables(), kToday));
}

struct PathCase {
    const char* label;
    std::string path;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.label;
}

class CarReportFilesTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(CarReportFilesTest, TheFolderACsvOfItOrAZip) {
    std::string path = GetParam().path;
    TempDir dir;
    if (path.empty()) { // the folder zipped, in a folder of its own as the app names it
        std::vector<Member> members;
        for (const auto& [name, bytes] : FolderTables()) {
            members.push_back({"Car Report CSV/" + name, bytes});
        }
        path = dir.File("backup.zip").string();
        std::ofstream(path, std::ios::binary) << Zip(members);
    }
    const CarReportFiles files = ReadCarReportFiles(path);
    ASSERT_TRUE(files.found) << files.why;
    EXPECT_EQ(files.tables.size(), 6u);
    ExpectTheTwoCars(ReadCarReportTables(files.tables, kToday));
}

INSTANTIATE_TEST_SUITE_P(Paths, CarReportFilesTest,
                         ::testing::Values(PathCase{"folder", kFolder},
                                           PathCase{"csv_in_it", kFolder + "/refueling.csv"},
                                           PathCase{"zip", ""}),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(CarReportCsv, AFolderWithoutCarCsvIsNoBackup) {
    TempDir dir;
    std::ofstream(dir.File("refueling.csv")) << "\r\n_id,date\r\n";
    const CarReportFiles files = ReadCarReportFiles(dir.File("refueling.csv"));
    EXPECT_FALSE(files.found);
    EXPECT_EQ(files.why, "non è un backup CSV di Car Report: manca car.csv nella cartella");
    EXPECT_EQ(ReadCarReportTables({}, kToday).refusal,
              "non è un backup CSV di Car Report: manca car.csv");
}

struct RefusalCase {
    const char* label;
    const char* table;
    std::string bytes;
    std::string refusal;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.label;
}

class CarReportRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Files of the versions before 3.24.1 wrote dates and numbers in the phone's
// language (German ones ';' between the fields): refused, naming file and
// line.
TEST_P(CarReportRefusal, RefusesTheBackup) {
    CarReportTables tables = FolderTables();
    tables[GetParam().table] = GetParam().bytes;
    const CarReportImport backup = ReadCarReportTables(tables, kToday);
    EXPECT_FALSE(backup.readable);
    EXPECT_EQ(backup.refusal, GetParam().refusal);
    EXPECT_TRUE(backup.cars.empty());
}

const char* const kOlder = ": una versione di Car Report anteriore alla 3.24.1 scrive date e "
                           "numeri nella lingua del telefono; esportare di nuovo con una "
                           "versione recente";

INSTANTIATE_TEST_SUITE_P(
    OlderFiles, CarReportRefusal,
    ::testing::Values(
        RefusalCase{"date_of_2018", "refueling.csv",
                    "\r\n_id,date,mileage,volume,price,partial,note,fuel_type_id,car_id\r\n"
                    "1,10.01.2018 08:30,1000,20,30,false,,1,1\r\n",
                    (std::string("refueling.csv, riga 3: data non nel formato di Car Report "
                                 "dalla 3.24.1 (date: 10.01.2018 08:30)") +
                     kOlder)},
        RefusalCase{"decimal_comma", "refueling.csv",
                    "\r\n_id,date,mileage,volume,price,partial,note,fuel_type_id,car_id\r\n"
                    "1,2018-01-10T08:30:00.000+0100,1000,\"20,5\",30,false,,1,1\r\n",
                    (std::string("refueling.csv, riga 3: numero non nel formato di Car Report "
                                 "dalla 3.24.1 (volume: 20,5)") +
                     kOlder)},
        RefusalCase{"semicolons", "other_cost.csv",
                    "\r\n_id;title;date;price;car_id\r\n1;Bollo;10.01.2018;180,5;1\r\n",
                    "other_cost.csv, riga 2: campi separati da ';', come li scrivono le versioni "
                    "di Car Report anteriori alla 3.24.1: esportare di nuovo con una versione "
                    "recente"},
        RefusalCase{"missing_column", "refueling.csv", "\r\n_id,date,volume\r\n",
                    "refueling.csv, riga 2: mancano le colonne mileage, price, car_id"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
        return std::string(info.param.label);
    });

// A daily cost since 1990 would be more than 10,000 entries: a problem of its
// car, by line, rather than a register flooded; a cost naming no car of
// car.csv is a problem of the first car.
TEST(CarReportCsv, CostsThatCannotBeEntriesAreProblems) {
    CarReportTables tables = FolderTables();
    tables["other_cost.csv"] =
        "\r\n_id,title,date,mileage,price,recurrence_interval,recurrence_multiplier,end_date,"
        "note,car_id\r\n"
        "1,Parcheggio,1990-01-01T00:00:00.000+0100,,1,1,1,,,2\r\n"
        "2,Lavaggio,2026-01-01T00:00:00.000+0100,,9,0,1,,,7\r\n"
        "3,Lavaggio,2026-01-02T00:00:00.000+0100,,9,0,1,,,2\r\n";
    const CarReportImport backup = ReadCarReportTables(tables, kToday);
    ASSERT_TRUE(backup.readable) << backup.refusal;
    EXPECT_EQ(ForeignProblemLines(backup.cars[0]), Lines{"4: other_cost.csv: auto sconosciuta: 7"});
    EXPECT_EQ(ForeignProblemLines(backup.cars[1]),
              Lines{"3: other_cost.csv: troppe ricorrenze fino a oggi "
                    "(1990-01-01T00:00:00.000+0100, ogni 1)"});
    EXPECT_EQ(ForeignEntryLines(backup.cars[1])[1], "MANUTENZIONE|02/01/2026|Lavaggio|9,00||");
}

TEST(CarReportCsv, ImportingTheBackupAgainAddsNothing) {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    const CarReportImport backup = ReadCarReportTables(FolderTables(), kToday);
    ASSERT_EQ(backup.cars.size(), 2u);
    int added = 0;
    for (const ForeignImport& car : backup.cars) {
        added += MergeForeignImport(vehicles, car, u"").Added();
    }
    EXPECT_EQ(added, 16);
    ASSERT_EQ(vehicles.size(), 3u); // each car a vehicle, before the blank row
    EXPECT_EQ(vehicles[0]->m_text[CRecDx::Targa], u"Panda");
    EXPECT_EQ(vehicles[1]->m_text[CRecDx::Targa], u"Vecchia Punto");
    for (const ForeignImport& car : backup.cars) {
        EXPECT_EQ(MergeForeignImport(vehicles, car, u"").Added(), 0);
    }
}

} // namespace
