// The reader of Drivvo's CSV export: sections found by name, columns by their
// header in Italian, English and Portuguese or by position in the 29-, 28-
// and 24-column layouts, a stop with two fuels, a service visit of several
// items, an odometer of 0.0, and the file's line ends and byte-order mark.
#include "exchange/drivvo_csv.h"

#include "exchange/foreign_merge.h"
#include "support/foreign_import_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const Lines kItalianEntries = {
    "CARBURANTE|20/01/2026|Pieno Elettrico - Colonnina|9,00|15500|0,450",
    "CARBURANTE|10/01/2026|Pieno Benzina - Eni Via Roma - viaggio a Roma|30,00|15230|1,859",
    "CARBURANTE|10/01/2026|Pieno GPL - Eni Via Roma - viaggio a Roma|20,00|15230|0,729",
    // No price per litre: 25,00 / 13,5 l; an odometer of 0.0 is none.
    "CARBURANTE|20/12/2025|Parziale Benzina|25,00||1,852",
    "ASSICURAZIONE|05/01/2026|Assicurazione - polizza annuale|420,50||",
    "MANUTENZIONE|08/01/2026|Parcheggio|3,50|15100|",
    "MANUTENZIONE|01/12/2025|Lavaggio: lavaggio interno|15,00|15000|",
    "BOLLO|30/11/2025|Bollo|180,00||",
    "REVISIONE|15/09/2025|Revisione|66,00||",
    // Three items of one visit: 45,00 + 12,50 + 0.
    "MANUTENZIONE|15/11/2025|Tagliando, Oil Filter, Labor Cost - Officina Rossi|57,50|14800|",
    "MANUTENZIONE|01/10/2025|Pneumatici|300,00|14000|",
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

struct Form {
    const char* label;
    std::string bytes;
};

void PrintTo(const Form& form, std::ostream* out) {
    *out << form.label;
}

class DrivvoItalianForms : public ::testing::TestWithParam<Form> {};

// The same Italian export with LF, CR alone (Apple devices), CR LF and a
// byte-order mark: the same entries, rows named by the same lines.
TEST_P(DrivvoItalianForms, ReadsEverySection) {
    const ForeignImport file = ReadDrivvoCsv(GetParam().bytes);
    ASSERT_TRUE(file.readable) << file.refusal;
    EXPECT_EQ(ForeignEntryLines(file), kItalianEntries);
    EXPECT_TRUE(file.problems.empty());
    EXPECT_TRUE(file.plate.empty());
    EXPECT_TRUE(file.currency.empty());
    EXPECT_EQ(file.notes, Lines{"Il file di Drivvo non indica la valuta: gli importi sono presi "
                                "come sono, senza conversione."});
}

std::vector<Form> ItalianForms() {
    const std::string lf = TestDataBytes("drivvo_it_29.csv");
    return {{"lf", lf},
            {"cr_only", Replaced(lf, "\n", "\r")},
            {"crlf", Replaced(lf, "\n", "\r\n")},
            {"byte_order_mark", "\xEF\xBB\xBF" + lf}};
}

INSTANTIATE_TEST_SUITE_P(LineEnds, DrivvoItalianForms, ::testing::ValuesIn(ItalianForms()),
                         [](const ::testing::TestParamInfo<Form>& info) {
                             return std::string(info.param.label);
                         });

struct LayoutCase {
    const char* label;
    std::string bytes;
    Lines entries;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.label;
}

class DrivvoLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DrivvoLayouts, ReadsTheColumns) {
    const ForeignImport file = ReadDrivvoCsv(GetParam().bytes);
    ASSERT_TRUE(file.readable) << file.refusal;
    EXPECT_EQ(ForeignEntryLines(file), GetParam().entries);
    EXPECT_EQ(ForeignProblemLines(file), Lines{});
}

// A 24-column header none of whose texts is known: every column by position.
const std::string kUnknownHeaders =
    "##Refuelling\n"
    "\"c0\",\"c1\",\"c2\",\"c3\",\"c4\",\"c5\",\"c6\",\"c7\",\"c8\",\"c9\",\"c10\",\"c11\","
    "\"c12\",\"c13\",\"c14\",\"c15\",\"c16\",\"c17\",\"c18\",\"c19\",\"c20\",\"c21\",\"c22\","
    "\"c23\"\n"
    "\"1200.0\",\"2026-02-01 10:00:00\",\"LPG\",\"0.70\",\"14.00\",\"20\",\"Да\",\"\",\"0\","
    "\"0\",\"0\",\"Нет\",\"\",\"0\",\"0\",\"0\",\"Нет\",\"\",\"\",\"АЗС\",\"\",\"\",\"\","
    "\"заметка\"\n";

std::vector<LayoutCase> Layouts() {
    return {
        {"english_24",
         TestDataBytes("drivvo_en_24.csv"),
         {"CARBURANTE|01/06/2024|Pieno Gasolio - Q8|51,00|8000|1,699",
          "ASSICURAZIONE|10/05/2024|Polizza RCA|250,00||",
          "MANUTENZIONE|20/05/2024|Pedaggi: Milano-Bologna|8,40|7900|",
          "MANUTENZIONE|21/05/2024|Financing|35,00|7950|"}},
        {"portuguese_28",
         TestDataBytes("drivvo_pt_28.csv"),
         {"CARBURANTE|02/03/2025|Pieno Benzina - Posto Shell - óleo ok|200,00|52000|5,890",
          "CARBURANTE|02/03/2025|Parziale Metano - Posto Shell - óleo ok|49,90|52000|4,990",
          "BOLLO|15/01/2025|Impostos (IPVA/DPVAT) - IPVA 2025|1.200,00||",
          "MANUTENZIONE|01/02/2025|Multe: excesso de velocidade|95,00|51000|"}},
        {"unknown_headers_by_position_24",
         kUnknownHeaders,
         {"CARBURANTE|01/02/2026|Pieno GPL - АЗС - заметка|14,00|1200|0,700"}},
        {"first_exports_day_month_year",
         "##Expense\n\"Odometer (km)\",\"Date\",\"Total cost\",\"Type of expense\"\n"
         "\"100.0\",\"5/3/2019\",\"10\",\"Tolls\"\n",
         {"MANUTENZIONE|05/03/2019|Pedaggi|10,00|100|"}},
        {"other_sections_skipped",
         "##Income\n\"Date\",\"Total cost\"\n\"2026-01-01\",\"99\"\n\n##Expense\n"
         "\"Date\",\"Total cost\",\"Type of expense\"\n\"2026-01-02\",\"5\",\"Parking\"\n",
         {"MANUTENZIONE|02/01/2026|Parcheggio|5,00||"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Headers, DrivvoLayouts, ::testing::ValuesIn(Layouts()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(DrivvoCsv, UnreadableRowsAreProblemsByLine) {
    const ForeignImport file =
        ReadDrivvoCsv("##Expense\n\"Odometer (km)\",\"Date\",\"Total cost\",\"Type of expense\"\n"
                      "\"10.0\",\"2026-13-01 00:00:00\",\"5\",\"Parking\"\n"
                      "\"10.0\",\"2026-01-01 00:00:00\"\n"
                      "\"10.0\",\"2026-01-02 00:00:00\",\"5,00,0\",\"Parking\"\n"
                      "\"-4.0\",\"2026-01-03 00:00:00\",\"5\",\"Parking\"\n"
                      "\"10.0\",\"2026-01-04 00:00:00\",\"7\",\"Parking\"\n");
    ASSERT_TRUE(file.readable);
    EXPECT_EQ(ForeignEntryLines(file), Lines{"MANUTENZIONE|04/01/2026|Parcheggio|7,00|10|"});
    EXPECT_EQ(ForeignProblemLines(file),
              (Lines{"3: data non valida: 2026-13-01 00:00:00",
                     "4: riga incompleta: 2 colonne, ne servono 4", "5: importo non valido: 5,00,0",
                     "6: chilometraggio non valido: -4.0"}));
}

TEST(DrivvoCsv, FileWithoutAKnownSectionIsRefused) {
    for (const std::string& bytes :
         {std::string("Date,Cost\n2026-01-01,5\n"),
          std::string("##Income\n\"Date\"\n\"2026-01-01\"\n"), std::string()}) {
        const ForeignImport file = ReadDrivvoCsv(bytes);
        EXPECT_FALSE(file.readable) << bytes;
        EXPECT_EQ(file.refusal, "non è un export CSV di Drivvo: manca una sezione ##Refuelling, "
                                "##Expense o ##Service");
    }
}

TEST(DrivvoCsv, ImportingTheFileAgainAddsNothing) {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    const ForeignImport file = ReadDrivvoCsv(TestDataBytes("drivvo_it_29.csv"));
    const ForeignMerge first = MergeForeignImport(vehicles, file, u"AB123CD");
    EXPECT_EQ(first.Added(), 11);
    const ForeignMerge again = MergeForeignImport(vehicles, file, u"AB123CD");
    EXPECT_EQ(again.Added(), 0);
    EXPECT_EQ(again.duplicates[static_cast<std::size_t>(Category::Carburante)], 4);
    const std::string preview = ForeignPreviewText(again, file, "20260120_210000_DRIVVO.csv");
    EXPECT_NE(preview.find("Già presenti, non aggiunte di nuovo: 11\n"), std::string::npos)
        << preview;
    EXPECT_NE(preview.find("Il file di Drivvo non indica la valuta"), std::string::npos);
}

} // namespace
