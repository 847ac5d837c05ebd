// Writes the first inputs of every fuzz target into FOLDER/<target>/, made
// with the project's own writers so that they follow the writers' layout:
//   make_fuzz_seeds FOLDER
// The fixture files of tests/data are added beside them by scripts/fuzz.sh.
#include "datafile/archive_writer.h"
#include "exchange/exchange_export.h"
#include "settings/ini.h"
#include "support/fuzz_text.h"
#include "support/zip_builder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CRecDx> Vehicle(std::u16string plate, std::u16string type) {
    auto vehicle = std::make_unique<CRecDx>();
    vehicle->SetText(CRecDx::Targa, std::move(plate));
    vehicle->SetText(CRecDx::Tipo, std::move(type));
    return vehicle;
}

// Two filled vehicles with entries in every category, texts of every length
// form up to 255 units, a ';', a leading quote and characters beyond Latin-1;
// then the trailing blank vehicle.
VehicleArray SampleRegister() {
    // Each vehicles.back() means the vehicle pushed last, so the texts of a vehicle must be set
    // before the next one is pushed.
    VehicleArray vehicles;
    vehicles.push_back(Vehicle(u"AB123CD", u"Utilitaria"));
    vehicles.back()->SetText(CRecDx::Intestatario, u"Citt\u00e0 di Bra");
    // The two numbers choose the entry within the category and the text within the entry. In the
    // first fill-up below, text 0 is a date, 2 an amount, 3 the Km and 4 a price.
    vehicles.back()->SetEntryText(Category::Bollo, 0, 0, u"15/03/2012");
    vehicles.back()->SetEntryText(Category::Bollo, 0, 1, u"Tassa \u20ac");
    vehicles.back()->SetEntryText(Category::Bollo, 0, 2, u"1.183,50");
    vehicles.back()->SetEntryText(Category::Revisione, 0, 0, u"20/05/2026");
    vehicles.back()->SetEntryText(Category::Assicurazione, 0, 1, u"Polizza; RC auto");
    vehicles.back()->SetEntryText(Category::Manutenzione, 0, 1, u"\"Gomme\" nuove");
    vehicles.back()->SetEntryText(Category::Carburante, 0, 0, u"01/06/2012");
    vehicles.back()->SetEntryText(Category::Carburante, 0, 2, u"60,00");
    vehicles.back()->SetEntryText(Category::Carburante, 0, 3, u"120500");
    vehicles.back()->SetEntryText(Category::Carburante, 0, 4, u"1,789");
    vehicles.back()->SetEntryText(Category::Carburante, 1, 1, std::u16string(255, u'x'));
    // This runs while AB123CD is still the last vehicle, so XY987ZW does not go through it.
    for (Category category : kAllCategories) {
        vehicles.back()->EnsureBlankEntry(category);
    }
    vehicles.push_back(Vehicle(u"XY987ZW", u"Furgone"));
    // With the 255 units above, this gives lengths on and just below the largest value one byte
    // can hold.
    vehicles.back()->SetEntryText(Category::Bollo, 0, 1, std::u16string(254, u'y'));
    vehicles.push_back(std::make_unique<CRecDx>());
    return vehicles;
}

// One vehicle with no text set, which differs from the empty register that AllSeeds also writes,
// where there is no vehicle at all.
VehicleArray BlankRegister() {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    return vehicles;
}

Ini ChangedSettings() {
    Ini ini;
    // The name has 32 characters, one more than the 31 that fuzz_ini_reader.cpp checks as the
    // limit.
    ini.SetFontLabel(u"DejaVu Sans Mono Bold Oblique XL");
    ini.m_font_size = -120;
    ini.m_font_bold = 700;
    ini.m_font_italic = 1;
    ini.m_font_color = 0x00FF8000;
    ini.m_col_4 = 0;
    return ini;
}

// Drops every CR, not just one before an LF: "a\r\nb" becomes "a\nb". This gives the readers the
// same content with the other line end.
std::string WithLfOnly(std::string bytes) {
    std::string out;
    for (char c : bytes) {
        if (c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

// `target` becomes the name of a folder, and each of `inputs` becomes one file in it.
struct Seeds {
    const char* target;
    std::vector<std::string> inputs;
};

// Gives one input more than there are texts. The added one needs its explicit length of 5, since
// its first byte is zero and would end a plain C string at once. That even byte makes
// TextFromBytes pair 31 01 and 32 00.
std::vector<std::string> TextInputs(const std::vector<std::string>& texts) {
    std::vector<std::string> inputs;
    for (const std::string& text : texts) {
        inputs.push_back(BytesForAsciiText(text));
    }
    // The same kind of text as UTF-16 code units: U+0131 then '2', which
    // TextToInt reads as 12.
    inputs.push_back(std::string("\x00\x31\x01\x32\x00", 5));
    return inputs;
}

// A Fuelio backup of one vehicle: fill-ups, costs with a reminder by date and
// one by odometer, as Fuelio writes them.
const std::string kFuelioBackup =
    "\"## Vehicle\"\n"
    "\"Name\",\"Description\",\"DistUnit\",\"FuelUnit\",\"ConsumptionUnit\","
    "\"ImportCSVDateFormat\",\"VIN\",\"Insurance\",\"Plate\",\"Make\",\"Model\",\"Year\"\n"
    "\"Panda\",\"\",\"0\",\"0\",\"0\",\"yyyy-MM-dd\",\"\",\"\",\"AB123CD\",\"Fiat\",\"Panda\","
    "\"2012\"\n"
    "\"## Log\"\n"
    "\"Data\",\"Odo (km)\",\"Fuel (litres)\",\"Full\",\"Price (optional)\",\"l/100km\","
    "\"latitude\",\"longitude\",\"City\",\"Notes\",\"Missed\",\"TankNumber\",\"FuelType\","
    "\"VolumePrice\"\n"
    "\"2024-03-05 08:15\",\"120500\",\"40.5\",\"1\",\"72.45\",\"0\",\"45.07\",\"7.68\","
    "\"Torino\",\"\",\"0\",\"1\",\"110\",\"1.789\"\n"
    "\"2024-03-20\",\"121100\",\"20\",\"0\",\"36\",\"6.5\",\"0\",\"0\",\"\","
    "\"Autostrada\",\"0\",\"1\",\"110\",\"0\"\n"
    "\"## Costs\"\n"
    "\"CostTitle\",\"Date\",\"Odo (km)\",\"CostTypeID\",\"Notes\",\"Cost\",\"flag\",\"idR\","
    "\"read\",\"RemindOdo\",\"RemindDate\",\"isTemplate\",\"RepeatOdo\",\"RepeatMonths\","
    "\"isIncome\",\"UniqueId\"\n"
    "\"Tagliando\",\"2024-02-10\",\"120000\",\"1\",\"Olio\",\"180.5\",\"0\",\"0\",\"0\","
    "\"150000\",\"2011-01-01\",\"0\",\"0\",\"0\",\"0\",\"2001\"\n"
    "\"Parking\",\"2024-03-10\",\"0\",\"5\",\"\",\"2\",\"0\",\"0\",\"0\",\"0\","
    "\"2011-01-01\",\"0\",\"0\",\"0\",\"0\",\"2002\"\n"
    "\"Tolls\",\"2024-03-10\",\"0\",\"7\",\"\",\"5\",\"0\",\"0\",\"0\",\"0\","
    "\"2011-01-01\",\"0\",\"0\",\"0\",\"0\",\"2003\"\n"
    "\"RC auto\",\"2024-01-31\",\"119500\",\"31\",\"\",\"389.9\",\"0\",\"0\",\"0\",\"0\","
    "\"2025-01-31\",\"0\",\"0\",\"12\",\"0\",\"2004\"\n";

// A LubeLogger export of fill-ups.
const std::string kLubeLoggerFuel = "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,"
                                    "MissedFuelUp,Notes,Tags\n"
                                    "13/03/2024,10600,30,53.70,0,True,False,,\n"
                                    "28/03/2024,11050,25,45.00,0,False,False,A1,\n";

// A Drivvo export of a stop with two fuels and a service visit of two items,
// with LF and with CR alone; the fixture files of tests/data add the layouts.
const std::string kDrivvo =
    "##Refuelling\n"
    "\"Odometer (km)\",\"Date\",\"Fuel\",\"Price / L\",\"Total cost\",\"Volume\","
    "\"Filled tank completely\",\"Second fuel\",\"Price / L\",\"Total cost\",\"Volume\","
    "\"Filled tank completely\" 2,\"Notes\"\n"
    "\"1000.0\",\"2026-01-10 08:30:00\",\"Gasoline\",\"1.9\",\"19\",\"10\",\"Yes\","
    "\"LPG\",\"0.7\",\"7\",\"10\",\"No\",\"two\nlines\"\n\n"
    "##Service\n"
    "\"Odometer (km)\",\"Date\",\"Total cost\",\"Type of service\"\n"
    "\"900.0\",\"2025-12-01 10:00:00\",\"40\",\"Oil Change\"\n"
    "\"900.0\",\"2025-12-01 10:00:00\",\"10\",\"Oil Filter\"\n\n";

std::string WithCrOnly(std::string text) {
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

// A Car Report backup of one car, its tables separated by NUL as the target
// cuts them: car, fuel types, stations, refuelings, other costs, reminders.
const std::string kCarReport = std::string("\r\n_id,car__name,suspended_since\r\n1,Panda,\r\n") +
                               '\0' + "\r\n_id,fuel_type__name,category\r\n1,GPL,gas\r\n" + '\0' +
                               "\r\n_id,station__name\r\n1,\"Eni, Roma\"\r\n" + '\0' +
                               "\r\n_id,date,mileage,volume,price,partial,note,fuel_type_id,"
                               "station_id,car_id\r\n1,2026-01-10T08:30:00.000+0100,1000,"
                               "\"1,240.5\",900,true,,1,1,1\r\n" +
                               '\0' +
                               "\r\n_id,title,date,mileage,price,recurrence_interval,"
                               "recurrence_multiplier,end_date,note,car_id\r\n1,Assicurazione,"
                               "2024-04-01T00:00:00.000+0200,,420,4,1,,,1\r\n2,Vendita,"
                               "2025-01-01T00:00:00.000+0100,,-5,0,1,,,1\r\n" +
                               '\0' +
                               "\r\n_id,title,after_time_span_unit,after_time_span_count,"
                               "after_distance,start_date,start_mileage,car_id\r\n1,Tagliando,1,"
                               "12,15000,2025-09-10T10:00:00.000+0200,14500,1\r\n";

// The backup in a zip as Fuelio hands it over, stored or deflated.
std::vector<std::string> ZippedBackups() {
    return {Zip({{"vehicle-1-sync.csv", kFuelioBackup, 0}}),
            Zip({{"vehicle-1-sync.csv", kFuelioBackup, 8}})};
}

// An input of the merge's target: the register's bytes (fuzz_foreign_merge.cpp
// says what they mean) after their count and the reader, then the file.
std::string MergeInput(bool lubeLogger, const std::string& layout, const std::string& file) {
    return static_cast<char>(layout.size() << 1U | (lubeLogger ? 1U : 0U)) + layout + file;
}

std::vector<std::string> MergeInputs() {
    // The file's vehicle ending Manutenzione with a deadline of only a Km
    // (category 3, the second texts, Km alone set), then a blank entry in
    // Carburante; the blank row after it.
    const std::string deadline = {'\xC0', 3 + 5, 0x08, 4, 0, '\xC4'};
    // A vehicle of another plate, then the file's with a fill-up that is in
    // the file (category 4, the first texts, all five set).
    const std::string fillUp = {'\xC1', '\xC0', 4, 0x1F};
    std::vector<std::string> inputs = {
        MergeInput(false, deadline, kFuelioBackup), MergeInput(false, fillUp, kFuelioBackup),
        MergeInput(false, deadline, ZippedBackups()[1]),
        MergeInput(true, deadline, kLubeLoggerFuel), MergeInput(true, "", kLubeLoggerFuel)};
    return inputs;
}

std::vector<Seeds> AllSeeds() {
    const VehicleArray sample = SampleRegister();
    const VehicleArray blank = BlankRegister();
    return {
        {"data_file", {WriteArchive({}), WriteArchive(blank), WriteArchive(sample)}},
        {"exchange_import", {ExportExchangeBytes(sample), WithLfOnly(ExportExchangeBytes(sample))}},
        {"ini_reader",
         {Ini().ToBytes(), ChangedSettings().ToBytes(), WithLfOnly(ChangedSettings().ToBytes())}},
        {"text_to_int", TextInputs({"  42km", "-7", "1.234", "abc", "", " +15", "2147483648",
                                    "-99999999999", "08", "\t\n-0012"})},
        {"amount_text", TextInputs({"1.234,56", "12,5", "12,05", "12,", "1.234.567,00", "-0,50",
                                    "1,789", "1234.5", "-1234567.80", "abcd", ",", "5,", ",5",
                                    "-123456.00", "12.5 EUR", "1,234.50"})},
        {"date_text", TextInputs({"1/2/2012", "01.02.12", "31/12", "15/3/", "0/1/2000", "1/13/2000",
                                  "7/7/-12345", "1/1/99999", "29/02/2024/x"})},
        {"zip_entry", ZippedBackups()},
        {"fuelio_backup_file", {ZippedBackups()[0], ZippedBackups()[1], kFuelioBackup}},
        {"foreign_merge", MergeInputs()},
        {"drivvo_csv", {kDrivvo, WithCrOnly(kDrivvo)}},
        {"car_report_csv", {kCarReport}},
    };
}

// Binary mode keeps line ends as given on every platform. The flush comes before the state is
// tested, so that an error in writing out buffered bytes counts too; a failed open also ends in
// false.
bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: make_fuzz_seeds FOLDER\n", stderr);
        return 2;
    }
    const fs::path folder = argv[1];
    for (const Seeds& seeds : AllSeeds()) {
        const fs::path dir = folder / seeds.target;
        std::error_code ec;
        // The error code keeps this call from throwing. A folder that could not be made shows up
        // just below, when its first file cannot be opened.
        fs::create_directories(dir, ec);
        for (std::size_t i = 0; i < seeds.inputs.size(); ++i) {
            // Names count from 1, so a second run overwrites the same files; it does not remove
            // seeds with higher numbers left from a longer list.
            const fs::path file = dir / ("seed-" + std::to_string(i + 1));
            if (!WriteFile(file, seeds.inputs[i])) {
                std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", file.c_str());
                return 1;
            }
        }
    }
    return 0;
}
