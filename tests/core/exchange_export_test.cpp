/*
 * Checks the exchange export on two levels: the exact bytes made from a register, and the file
 * that carries them. The byte tests fix the row layout, in which each entry gives one row that
 * repeats its vehicle's five fields, then the category and the entry's five. The file tests
 * compare what was written with ExportExchangeBytes, then make writing fail and require an error
 * that names the target and leaves an older file as it was.
 */
#include "exchange/exchange_export.h"

#include "records/garagiona_error.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The texts are plate, type, registration date and two more, in the order in which they open each
// row.
std::unique_ptr<CRecDx> MakeVehicle(std::array<std::u16string, 5> texts) {
    auto vehicle = std::make_unique<CRecDx>();
    vehicle->m_text = std::move(texts);
    return vehicle;
}

// Appends in call order, which is also the order of the rows within a category.
void AddEntry(CRecDx& vehicle, Category category, std::array<std::u16string, 5> texts) {
    CRecSx entry;
    entry.m_text = std::move(texts);
    vehicle.Entries(category).push_back(std::move(entry));
}

// The road-tax example: one entry and the trailing blank entry.
VehicleArray ExampleRegister() {
    // Built afresh on each call, so the tests can compare a written file with the bytes of an
    // equal register.
    VehicleArray vehicles;
    vehicles.push_back(
        MakeVehicle({u"AB123CD", u"Utilitaria", u"01/02/2010", u"Proprietario", u"44"}));
    AddEntry(*vehicles[0], Category::Bollo, {u"15/03/2012", u"Tassa", u"183,50", u"", u""});
    // Five empty texts: a blank entry made by hand, which still gets a row of its own.
    AddEntry(*vehicles[0], Category::Bollo, {});
    vehicles.push_back(std::make_unique<CRecDx>()); // the trailing blank vehicle
    return vehicles;
}

// Each of the eleven fields ends with a semicolon, the last included, so "183,50" is followed by
// three: its own and those of two empty fields. The blank vehicle has no entries and so gives no
// row.
TEST(ExchangeExport, RoadTaxExampleByteForByte) {
    EXPECT_EQ(ExportExchangeBytes(ExampleRegister()),
              "AB123CD;Utilitaria;01/02/2010;Proprietario;44;BOLLO;15/03/2012;Tassa;183,50;;;\r\n"
              "AB123CD;Utilitaria;01/02/2010;Proprietario;44;BOLLO;;;;;;\r\n");
}

// Rows come from entries, so a vehicle without entries leaves nothing, not even an empty line.
TEST(ExchangeExport, RegisterWithOnlyTheTrailingBlankVehicleGivesNoBytes) {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    EXPECT_EQ(ExportExchangeBytes(vehicles), "");
    EXPECT_EQ(ExportExchangeBytes(VehicleArray{}), "");
}

TEST(ExchangeExport, BlankEntriesOfEveryCategoryInCategoryOrder) {
    VehicleArray vehicles;
    vehicles.push_back(MakeVehicle({u"ZZ999ZZ", u"", u"", u"", u""}));
    // Added in a shuffled order, so that the rows can match only if the export goes by category
    // and not by the order of filling.
    for (const Category category : {Category::Carburante, Category::Revisione, Category::Bollo,
                                    Category::Manutenzione, Category::Assicurazione}) {
        vehicles[0]->EnsureBlankEntry(category);
    }
    EXPECT_EQ(ExportExchangeBytes(vehicles), "ZZ999ZZ;;;;;BOLLO;;;;;;\r\n"
                                             "ZZ999ZZ;;;;;REVISIONE;;;;;;\r\n"
                                             "ZZ999ZZ;;;;;ASSICURAZIONE;;;;;;\r\n"
                                             "ZZ999ZZ;;;;;MANUTENZIONE;;;;;;\r\n"
                                             "ZZ999ZZ;;;;;CARBURANTE;;;;;;\r\n");
}

// A plate with a semicolon and a text that starts with a quote are quoted in both rows, with inner
// quotes doubled. The output has one byte per character: \xe0 for the accented a and \x80 for the
// euro sign.
TEST(ExchangeExport, VehicleFieldsAreRepeatedInTheirFieldForm) {
    VehicleArray vehicles;
    vehicles.push_back(MakeVehicle({u"A;1", u"Citt\u00e0", u"", u"\"Rossi\" srl", u"44"}));
    AddEntry(*vehicles[0], Category::Carburante,
             {u"01/01/2020", u"Pieno \u20ac", u"50,00", u"", u"1,789"});
    AddEntry(*vehicles[0], Category::Carburante, {u"02/01/2020", u"", u"", u"100", u""});
    EXPECT_EQ(ExportExchangeBytes(vehicles),
              "\"A;1\";Citt\xe0;;\"\"\"Rossi\"\" srl\";44;CARBURANTE;01/01/2020;Pieno "
              "\x80;50,00;;1,789;\r\n"
              "\"A;1\";Citt\xe0;;\"\"\"Rossi\"\" srl\";44;CARBURANTE;02/01/2020;;;100;;\r\n");
}

TEST(ExchangeExport, WritesTheFileAndReplacesAnOldOne) {
    TempDir folder;
    const fs::path path = folder.File("Garagiona.csv");
    // Longer than the export, so bytes left over from the old file would show. The unnamed stream
    // closes at the end of this statement, before the export starts.
    std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
    WriteExchangeFile(path, ExampleRegister());
    EXPECT_EQ(ReadFileBytes(path), ExportExchangeBytes(ExampleRegister()));
    // The second write meets a file made by the export itself and must replace it, not append to
    // it.
    WriteExchangeFile(path, ExampleRegister());
    EXPECT_EQ(ReadFileBytes(path), ExportExchangeBytes(ExampleRegister()));
}

TEST(ExchangeExport, UnwritableTargetKeepsTheOldFileAndNamesIt) {
    TempDir folder;
    const fs::path path = folder.File("Garagiona.csv");
    std::ofstream(path, std::ios::binary) << "old contents\r\n";
    // Only the file becomes read-only. The folder stays writable, so a new file could still be put
    // in its place; the export must respect the file's own permissions.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        WriteExchangeFile(path, ExampleRegister());
        FAIL() << "no error for a read-only file";
    } catch (const GaragionaError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(path.string()));
    }
    EXPECT_EQ(ReadFileBytes(path), "old contents\r\n");
    // One entry in the folder means that the failed write left no temporary file beside the old
    // one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(ExchangeExport, MissingFolderIsReportedByName) {
    TempDir folder;
    // The folder "missing" is never made, and the export must report that rather than create it.
    const fs::path path = folder.Path() / "missing" / "Garagiona.csv";
    try {
        WriteExchangeFile(path, ExampleRegister());
        FAIL() << "no error for a missing folder";
    } catch (const GaragionaError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("Garagiona.csv"));
    }
}

} // namespace
