// Writes the first inputs of every fuzz target into FOLDER/<target>/, made
// with the project's own writers so that they follow the writers' layout:
//   make_fuzz_seeds FOLDER
// The fixture files of tests/data are added beside them by scripts/fuzz.sh.
#include "datafile/archive_writer.h"
#include "exchange/exchange_export.h"
#include "settings/ini.h"
#include "support/fuzz_text.h"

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
    VehicleArray vehicles;
    vehicles.push_back(Vehicle(u"AB123CD", u"Utilitaria"));
    vehicles.back()->SetText(CRecDx::Intestatario, u"Citt\u00e0 di Bra");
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
    for (Category category : kAllCategories) {
        vehicles.back()->EnsureBlankEntry(category);
    }
    vehicles.push_back(Vehicle(u"XY987ZW", u"Furgone"));
    vehicles.back()->SetEntryText(Category::Bollo, 0, 1, std::u16string(254, u'y'));
    vehicles.push_back(std::make_unique<CRecDx>());
    return vehicles;
}

VehicleArray BlankRegister() {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    return vehicles;
}

Ini ChangedSettings() {
    Ini ini;
    ini.SetFontLabel(u"DejaVu Sans Mono Bold Oblique XL");
    ini.m_font_size = -120;
    ini.m_font_bold = 700;
    ini.m_font_italic = 1;
    ini.m_font_color = 0x00FF8000;
    ini.m_col_4 = 0;
    return ini;
}

std::string WithLfOnly(std::string bytes) {
    std::string out;
    for (char c : bytes) {
        if (c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

struct Seeds {
    const char* target;
    std::vector<std::string> inputs;
};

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
    };
}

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
        fs::create_directories(dir, ec);
        for (std::size_t i = 0; i < seeds.inputs.size(); ++i) {
            const fs::path file = dir / ("seed-" + std::to_string(i + 1));
            if (!WriteFile(file, seeds.inputs[i])) {
                std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", file.c_str());
                return 1;
            }
        }
    }
    return 0;
}
