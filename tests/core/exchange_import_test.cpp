#include "exchange/exchange_import.h"

#include "exchange/exchange_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::array<std::u16string, 5>;

// One vehicle as the tests expect it: its texts and its entries per category.
struct VehicleView {
    Texts texts;
    // Indexed by the numeric value of Category. The tests below use plain numbers: 0 for Bollo, 1
    // for Revisione, 3 for Manutenzione, 4 for Carburante. Reordering the enumeration would make
    // them look at the wrong lists.
    std::array<std::vector<Texts>, kCategoryCount> entries;
    // Compares the five texts and then every list, so the number and order of entries count, blank
    // entries included.
    bool operator==(const VehicleView&) const = default;
};

std::vector<VehicleView> ViewOf(const VehicleArray& vehicles) {
    std::vector<VehicleView> views;
    for (const auto& vehicle : vehicles) {
        VehicleView view{vehicle->m_text, {}};
        for (const Category category : kAllCategories) {
            for (const auto& entry : vehicle->Entries(category)) {
                view.entries[static_cast<std::size_t>(category)].push_back(entry.m_text);
            }
        }
        views.push_back(std::move(view));
    }
    return views;
}

// For input that must be read without any message. The checks are EXPECT and not ASSERT because a
// fatal assertion returns without a value, which a function returning a vector can't do; after a
// failed check the views are still returned.
std::vector<VehicleView> Import(std::string_view bytes) {
    VehicleArray vehicles;
    const ImportResult result = ImportExchangeBytes(bytes, vehicles);
    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.messages.empty());
    return ViewOf(vehicles);
}

// Returns a reference into the view, so the view must be a named object that outlives its use, not
// a temporary.
const std::vector<Texts>& Bollo(const VehicleView& v) {
    return v.entries[0];
}
const std::vector<Texts>& Revisione(const VehicleView& v) {
    return v.entries[1];
}

TEST(ExchangeImport, RoadTaxExampleGivesBackItsVehicle) {
    const auto vehicles =
        Import("AB123CD;Utilitaria;01/02/2010;Proprietario;44;BOLLO;15/03/2012;Tassa;183,50;;;\r\n"
               "AB123CD;Utilitaria;01/02/2010;Proprietario;44;BOLLO;;;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0].texts,
              (Texts{u"AB123CD", u"Utilitaria", u"01/02/2010", u"Proprietario", u"44"}));
    // The second line holds the keyword and no texts. It still counts as an entry, a blank one,
    // and must not be dropped.
    EXPECT_EQ(Bollo(vehicles[0]),
              (std::vector<Texts>{{u"15/03/2012", u"Tassa", u"183,50", u"", u""}, {}}));
    for (std::size_t c = 1; c < kCategoryCount; ++c) {
        EXPECT_TRUE(vehicles[0].entries[c].empty());
    }
}

TEST(ExchangeImport, ExportThenImportGivesBackEveryVehicleAndEntry) {
    // Texts that break a careless writer or reader: separators and quotes at the start, in the
    // middle and as the whole text, doubled quotes, and letters outside ASCII. All of them exist
    // in Windows-1252, so nothing is lost on the way through the bytes.
    const Texts awkward[] = {
        {u"15/03/2012", u"Perch\u00e8 \u00e0 \u00ff", u"1.234,50", u"120000", u"1,789"},
        {u"01/04/2013", u"Pieno; 40 litri", u"\u20ac 60", u"\"Km\"", u"\"1;2\""},
        {u"", u"\"Pirelli\" \"estive\"", u"", u"", u""},
        {u";", u"\"", u"\";\"", u"a\"\"b", u";\"x"},
        {u"", u"", u"", u"500", u""}, // blank by its first three texts
        {}};
    VehicleArray vehicles;
    // The three plates differ, as neighbours with the same plate would come back as one vehicle.
    // The third has no plate but does have a Tipo, which is enough for it to be kept.
    const Texts vehicleTexts[] = {
        {u"AB123CD", u"Citt\u00e0", u"01/02/2010", u"Rossi; Bianchi", u"44"},
        {u"\"X\"", u"Furgone \u20ac", u"", u"", u"\"90\""},
        {u"", u"Senza targa", u"", u"", u""}};
    for (const Texts& texts : vehicleTexts) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->m_text = texts;
        for (const Category category : kAllCategories) {
            for (const Texts& entryTexts : awkward) {
                CRecSx entry;
                entry.m_text = entryTexts;
                vehicle->Entries(category).push_back(std::move(entry));
            }
        }
        vehicles.push_back(std::move(vehicle));
    }
    vehicles[1]->Entries(Category::Revisione).clear(); // no line, no entry
    vehicles.push_back(std::make_unique<CRecDx>());    // the trailing blank vehicle: no line

    const auto imported = Import(ExportExchangeBytes(vehicles));
    auto expected = ViewOf(vehicles);
    // The expected views are made from the same register that was exported, so the blank vehicle
    // at its end has to be taken off: the import does not give it back.
    expected.pop_back();
    EXPECT_EQ(imported, expected);
}

// Import also checks that the result counts as opened and carries no message, so an empty file is
// a valid file with no vehicles, not an error.
TEST(ExchangeImport, EmptyFileAddsNothing) {
    EXPECT_TRUE(Import("").empty());
}

// The empty plate of the first line differs from no earlier plate, so the first line must start a
// vehicle whatever its plate is.
TEST(ExchangeImport, FirstLineWithEmptyFirstFieldStillMakesAVehicle) {
    const auto vehicles = Import(";Tipo;;;;BOLLO;01/01/2020;;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0].texts, (Texts{u"", u"Tipo", u"", u"", u""}));
    EXPECT_EQ(Bollo(vehicles[0]).size(), 1u);
}

// A blank line makes no vehicle; a plate read before still goes to its
// vehicle after it.
TEST(ExchangeImport, BlankLineMakesNoVehicle) {
    const auto vehicles = Import("AB;Auto;;;;BOLLO;a;;;;;\r\n"
                                 "\r\n"
                                 "AB;Auto;;;;BOLLO;b;;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(Bollo(vehicles[0]), (std::vector<Texts>{{u"a"}, {u"b"}}));
}

// A sheet sorted by date: the lines of two vehicles mixed. Each plate read
// before goes back to its vehicle, its entries after those of its category
// already read; lines without plate keep to the lines next to them.
TEST(ExchangeImport, APlateReadBeforeGoesToItsVehicle) {
    const auto vehicles = Import("AB123CD;Panda;;;;CARBURANTE;01/01/2024;p1;;;;\r\n"
                                 "ZZ999ZZ;Moto;;;;CARBURANTE;02/01/2024;m1;;;;\r\n"
                                 "AB123CD;Panda;;;;BOLLO;03/01/2024;b1;;;;\r\n"
                                 ";Bici;;;;MANUTENZIONE;04/01/2024;x1;;;;\r\n"
                                 ";Bici;;;;MANUTENZIONE;05/01/2024;x2;;;;\r\n"
                                 "AB123CD;Panda;;;;CARBURANTE;06/01/2024;p2;;;;\r\n"
                                 ";Carrello;;;;MANUTENZIONE;07/01/2024;y1;;;;\r\n"
                                 "ZZ999ZZ;Moto;;;;CARBURANTE;08/01/2024;m2;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 4u);
    EXPECT_EQ(vehicles[0].texts, (Texts{u"AB123CD", u"Panda"}));
    EXPECT_EQ(vehicles[0].entries[4],
              (std::vector<Texts>{{u"01/01/2024", u"p1"}, {u"06/01/2024", u"p2"}}));
    EXPECT_EQ(Bollo(vehicles[0]), (std::vector<Texts>{{u"03/01/2024", u"b1"}}));
    EXPECT_EQ(vehicles[1].texts, (Texts{u"ZZ999ZZ", u"Moto"}));
    EXPECT_EQ(vehicles[1].entries[4],
              (std::vector<Texts>{{u"02/01/2024", u"m1"}, {u"08/01/2024", u"m2"}}));
    EXPECT_EQ(vehicles[2].texts, (Texts{u"", u"Bici"}));
    EXPECT_EQ(vehicles[2].entries[3],
              (std::vector<Texts>{{u"04/01/2024", u"x1"}, {u"05/01/2024", u"x2"}}));
    EXPECT_EQ(vehicles[3].texts, (Texts{u"", u"Carrello"}));
    EXPECT_EQ(vehicles[3].entries[3], (std::vector<Texts>{{u"07/01/2024", u"y1"}}));
}

// The export ends with the blank vehicle's five lines; rows a spreadsheet
// added after them come back without an empty vehicle before them. A vehicle
// without Targa and Tipo stays when one of its entries holds text.
TEST(ExchangeImport, AVehicleWithNothingInItIsLeftOut) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Texts> vehicles; // the texts of the vehicles kept
    };
    const std::string blankVehicle = ";;;;;BOLLO;;;;;;\r\n;;;;;REVISIONE;;;;;;\r\n"
                                     ";;;;;ASSICURAZIONE;;;;;;\r\n;;;;;MANUTENZIONE;;;;;;\r\n"
                                     ";;;;;CARBURANTE;;;;;;\r\n";
    const std::string panda = "AB123CD;Panda;;;;BOLLO;01/01/2024;Tassa;100,00;;;\r\n";
    const std::string golf = "EF456GH;Golf;;;;BOLLO;;;;;;\r\n";
    const Case cases[] = {
        {"rows added after the blank vehicle",
         panda + blankVehicle + golf,
         {{u"AB123CD", u"Panda"}, {u"EF456GH", u"Golf"}}},
        {"the blank vehicle last", panda + blankVehicle, {{u"AB123CD", u"Panda"}}},
        {"only the blank vehicle", blankVehicle, {}},
        {"an entry with text keeps it",
         panda + ";;;;;MANUTENZIONE;;;;12000;\r\n",
         {{u"AB123CD", u"Panda"}, {}}},
        {"an entry with text on a later line keeps it",
         panda + ";;;;;BOLLO;;;;;;\r\n;;;;;CARBURANTE;;Pieno;;;\r\n" + golf,
         {{u"AB123CD", u"Panda"}, {}, {u"EF456GH", u"Golf"}}},
        {"a Tipo on a later line does not count",
         panda + ";;;;;BOLLO;;;;;;\r\n;Golf;;;;BOLLO;;;;;;\r\n",
         {{u"AB123CD", u"Panda"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Texts> kept;
        for (const VehicleView& vehicle : Import(c.bytes)) {
            kept.push_back(vehicle.texts);
        }
        EXPECT_EQ(kept, c.vehicles);
    }
}

TEST(ExchangeImport, LastLineWithoutLineEndIsImported) {
    const auto vehicles = Import("AB;;;;;BOLLO;a;;;;;\r\nAB;;;;;BOLLO;b;;;;;");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(Bollo(vehicles[0]), (std::vector<Texts>{{u"a"}, {u"b"}}));
}

// Plate, four more vehicle texts and the keyword make six fields. The entry's five texts are all
// absent and are read as empty, so the line adds a blank entry.
TEST(ExchangeImport, SixFieldsAddAnEntryWithEmptyTexts) {
    const auto vehicles = Import("AB;Auto;;;;REVISIONE\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(Revisione(vehicles[0]), (std::vector<Texts>{Texts{}}));
}

// A heading typed into the sheet, or any line whose field 6 is no keyword,
// makes no vehicle and no entry, and the message names it.
TEST(ExchangeImport, UnknownKeywordMakesNothingAndIsNamed) {
    // The length of a keyword, of none, or longer than all; then a keyword
    // with one more byte.
    for (const std::string keyword :
         {"Bollo", "ASSICURAZIONI", "CARBURANTI", "BOLL", "MANUTENZIONE_X", "BOLLO ", ""}) {
        VehicleArray vehicles;
        const ImportResult result = ImportExchangeBytes(
            "AB;Auto;;;;" + keyword + ";a;;;;;\r\nCD;Moto;;;;BOLLO;;\r\n", vehicles);
        ASSERT_EQ(ViewOf(vehicles).size(), 1u) << keyword;
        EXPECT_EQ(ViewOf(vehicles)[0],
                  (VehicleView{{u"CD", u"Moto"}, {std::vector<Texts>{Texts{}}}}))
            << keyword;
        EXPECT_EQ(result.messages,
                  (std::vector<std::string>{
                      "Garagiona.csv: riga 1: categoria sconosciuta, riga saltata"}))
            << keyword;
    }
    VehicleArray vehicles;
    const ImportResult result = ImportExchangeBytes("Targa;Tipo;Immatricolazione;Intestatario;kW;"
                                                    "Categoria;Data;Descrizione;Importo;Km;"
                                                    "Euro/Litro\r\n"
                                                    "AB;Auto;;;;BOLLO;a;;;;;\r\n"
                                                    ";;;Rossi;;;;;;;;\r\n"
                                                    ";;;;;;;;;;;\r\n" // nothing at all: not named
                                                    "AB;Auto;;;;Nota;;;;;;\r\n",
                                                    vehicles);
    ASSERT_EQ(ViewOf(vehicles).size(), 1u);
    EXPECT_EQ(ViewOf(vehicles)[0].texts, (Texts{u"AB", u"Auto"}));
    EXPECT_EQ(result.messages,
              (std::vector<std::string>{
                  "Garagiona.csv: righe 1, 3 e 5: categoria sconosciuta, righe saltate"}));
}

// Only the line that starts a vehicle sets its texts. Moto, x, y and z on the second line are
// ignored, because the plate is the same.
TEST(ExchangeImport, LaterLinesOfAVehicleKeepItsFirstTexts) {
    const auto vehicles = Import("AB;Auto;;;;BOLLO;a;;;;;\r\nAB;Moto;x;y;z;BOLLO;b;;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0].texts, (Texts{u"AB", u"Auto"}));
}

TEST(ExchangeImport, BolloBolloRevisione) {
    const auto vehicles = Import("AB;;;;;BOLLO;b0;;;;;\r\n"
                                 "AB;;;;;BOLLO;b1;;;;;\r\n"
                                 "AB;;;;;REVISIONE;r0;;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(Bollo(vehicles[0]), (std::vector<Texts>{{u"b0"}, {u"b1"}}));
    EXPECT_EQ(Revisione(vehicles[0]), (std::vector<Texts>{{u"r0"}}));
}

TEST(ExchangeImport, QuotedFieldWithSeparatorAsASpreadsheetWritesIt) {
    const auto vehicles =
        Import("AB;;;;;CARBURANTE;01/01/2020;\"Pieno; 40 litri\";60,00;;1,5;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    // The separator inside the quotes belongs to the text. Eleven fields carry data, six up to the
    // keyword and five for the entry; the last semicolon opens a twelfth, empty one, which changes
    // nothing.
    EXPECT_EQ(vehicles[0].entries[4],
              (std::vector<Texts>{{u"01/01/2020", u"Pieno; 40 litri", u"60,00", u"", u"1,5"}}));
}

// E0 followed by a semicolon is not valid UTF-8, so the bytes are taken as Windows-1252. 80, 93
// and 94 are the telling ones: they are the euro sign and the curly quotes there, but control
// characters in Latin-1.
TEST(ExchangeImport, BytesAreDecodedAsWindows1252) {
    const auto vehicles = Import("Citt\xe0;;;;;BOLLO;;\x80 \x93x\x94;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0].texts[0], u"Citt\u00e0");
    EXPECT_EQ(Bollo(vehicles[0])[0][1], u"\u20ac \u201cx\u201d");
}

TEST(ExchangeImport, LinesOfAnyLengthAreReadWhole) {
    const std::string description(10000, 'd');
    const std::string line = "AB;;;;;MANUTENZIONE;01/01/2020;" + description + ";9,99;;;";
    ASSERT_GT(line.size(), 10000u);
    const auto vehicles = Import(line + "\r\nAB;;;;;MANUTENZIONE;;;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    const auto& entries = vehicles[0].entries[3];
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0][1], std::u16string(10000, u'd'));
    // The price stands after the 10000 characters and the blank entry on the line after them, so a
    // long line that was cut, or split into two, would fail here.
    EXPECT_EQ(entries[0][2], u"9,99");
    EXPECT_EQ(entries[1], Texts{});
}

// A spreadsheet that sorted the rows by category: Bollo comes back after
// Revisione. Its entries go after the ones already read, blank one included.
TEST(ExchangeImport, CategoryComingBackAppendsAfterItsEntries) {
    const auto vehicles = Import("AB;;;;;BOLLO;b0;;;;;\r\n"
                                 "AB;;;;;BOLLO;;;;;;\r\n"
                                 "AB;;;;;REVISIONE;r0;;;;;\r\n"
                                 "AB;;;;;BOLLO;b1;;;;;\r\n"
                                 "AB;;;;;REVISIONE;r1;;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(Bollo(vehicles[0]), (std::vector<Texts>{{u"b0"}, {}, {u"b1"}}));
    EXPECT_EQ(Revisione(vehicles[0]), (std::vector<Texts>{{u"r0"}, {u"r1"}}));
}

// Two vehicles in a row with the same plate are read as one; the second
// one's entries go after the first one's.
TEST(ExchangeImport, ConsecutiveVehiclesWithTheSamePlateAppend) {
    // All five lines have an empty plate. The Tipo changes from Auto to Moto, but only the plate
    // separates vehicles, so Moto is not taken over and m0 goes after the blank Bollo entry.
    const auto vehicles = Import(";Auto;;;;BOLLO;a0;;;;;\r\n"
                                 ";Auto;;;;BOLLO;;;;;;\r\n"
                                 ";Auto;;;;CARBURANTE;c0;;;;;\r\n"
                                 ";Moto;;;;BOLLO;m0;;;;;\r\n"
                                 ";Moto;;;;BOLLO;;;;;;\r\n");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0].texts[1], u"Auto");
    EXPECT_EQ(Bollo(vehicles[0]), (std::vector<Texts>{{u"a0"}, {}, {u"m0"}, {}}));
    EXPECT_EQ(vehicles[0].entries[4], (std::vector<Texts>{{u"c0"}}));
}

// The vehicle already in the register has the plate AB, the same as the line read. The import must
// still start a vehicle of its own and leave the earlier one as it was, since plates are compared
// only within the file.
TEST(ExchangeImport, AppendsToARegisterThatIsNotEmpty) {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    vehicles[0]->SetText(0, u"AB");
    ImportExchangeBytes("AB;;;;;BOLLO;a;;;;;\r\n", vehicles);
    ASSERT_EQ(vehicles.size(), 2u);
    EXPECT_TRUE(vehicles[0]->Entries(Category::Bollo).empty());
    EXPECT_EQ(vehicles[1]->GetEntryText(Category::Bollo, 0, 0), u"a");
}

} // namespace
