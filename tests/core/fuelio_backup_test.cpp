#include "exchange/fuelio_backup.h"

#include "records/code_page.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Texts = std::array<std::u16string, 5>;

// An entry as the tests write it: category and texts.
struct Entry {
    Category category;
    // In order: date, description, amount, odometer reading in km, price per litre.
    Texts texts;
    bool operator==(const Entry&) const = default;
};

// So that a failing comparison shows the texts, not bytes.
void PrintTo(const Entry& entry, std::ostream* out) {
    *out << CategoryKeyword(entry.category);
    for (const std::u16string& text : entry.texts) {
        *out << " [" << ToUtf8(text) << "]";
    }
}

// A local copy of the reader's problem type, with the comparison and the printing that EXPECT_EQ
// on vectors relies on.
struct Problem {
    std::size_t line;
    std::string why;
    bool operator==(const Problem&) const = default;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as Problem.
void PrintTo(const Problem& problem, std::ostream* out) {
    *out << problem.line << ": " << problem.why;
}

// The order of the reader's entries is kept, so the expected lists also fix the order in which
// entries are produced.
std::vector<Entry> EntriesOf(const ForeignImport& read) {
    std::vector<Entry> entries;
    for (const ForeignEntry& entry : read.entries) {
        entries.push_back({entry.category, entry.texts});
    }
    return entries;
}

std::vector<Problem> ProblemsOf(const ForeignImport& read) {
    std::vector<Problem> problems;
    for (const ForeignProblem& problem : read.problems) {
        problems.push_back({problem.line, problem.why});
    }
    return problems;
}

std::string FixtureBytes(const char* name) {
    // Binary mode keeps a byte-order mark and CR LF line ends as they are in the file, since the
    // reader has to cope with both.
    std::ifstream in(fs::path(GARAGIONA_TEST_DATA) / name, std::ios::binary);
    // A function that returns a value cannot use ASSERT_TRUE, so a file that does not open is
    // reported by name and the function goes on to return an empty string.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A backup of a vehicle "Auto" whose DistUnit and FuelUnit are `units`, with
// one section: its "## " line on line 4, its header on line 5, `rows` from
// line 6 on.
std::string Backup(const std::string& units, const std::string& section, const std::string& rows) {
    // `units` is CSV text with its quotes, two cells in one string. The section's header is a
    // single dummy cell, so the rows must be read by column position and not by column name. A
    // last row without a line end must be read as well.
    return "\"## Vehicle\"\n"
           "\"Name\",\"Description\",\"DistUnit\",\"FuelUnit\"\n"
           "\"Auto\",\"\"," +
           units + "\n\"## " + section + "\"\n\"Header\"\n" + rows;
}

// Distance unit 0 is kilometres and fuel unit 0 is litres, so readings and prices pass through
// without conversion.
constexpr const char* kKmLitres = R"("0","0")";

TEST(FuelioBackup, KmAndLitresFileGivesEverySection) {
    const ForeignImport read = ReadFuelioBackup(FixtureBytes("fuelio_km_litres.csv"));
    EXPECT_TRUE(read.readable);
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.plate, u"AB123CD");
    EXPECT_EQ(read.tipo, u"Fiat Panda");
    EXPECT_EQ(read.currency, "");
    EXPECT_EQ(ProblemsOf(read), std::vector<Problem>{});
    using enum Category;
    const std::vector<Entry> expected = {
        {Carburante, {u"05/03/2024", u"Pieno", u"72,45", u"120500", u"1,789"}},
        {Carburante,
         {u"20/03/2024", u"Parziale - Autostrada, area \"Esso\"", u"36,00", u"121100", u"1,800"}},
        {Carburante, {u"02/04/2024", u"Pieno", u"61,60", u"121800", u"1,750"}},
        {Manutenzione,
         {u"10/02/2024", u"Tagliando: Tagliando 120000 - Olio e filtri", u"180,50", u"120000",
          u""}},
        {Manutenzione, {u"15/11/2023", u"Gomme: Gomme invernali", u"420,00", u"118000", u""}},
        {Assicurazione, {u"31/01/2024", u"Assicurazione: RC auto", u"389,90", u"119500", u""}},
        {Assicurazione, {u"31/01/2025", u"Assicurazione: RC auto", u"", u"", u""}},
        {Revisione, {u"06/05/2026", u"Revisione: Revisione", u"", u"", u""}},
        {Manutenzione, {u"06/05/2027", u"Manutenzione: Distribuzione", u"", u"", u""}},
        {Manutenzione, {u"", u"Manutenzione: Distribuzione", u"", u"180000", u""}},
        {Bollo, {u"20/01/2024", u"Bollo: Bollo auto", u"183,50", u"", u""}},
        {Manutenzione, {u"01/03/2024", u"Parcheggio: Parcheggio", u"3,50", u"", u""}},
        {Bollo,
         {u"02/03/2024", u"Immatricolazione: Passaggio di propriet\u00e0", u"120,00", u"", u""}},
        {Manutenzione, {u"03/03/2024", u"Tipo 77: Pedaggio", u"2,90", u"", u""}},
    };
    EXPECT_EQ(EntriesOf(read), expected);
}

TEST(FuelioBackup, MilesAndUsGallonsFileConvertsAndNamesTheRowsItCannotRead) {
    // Byte-order mark, CR LF, no CostCategories section, a note on two lines.
    const ForeignImport read = ReadFuelioBackup(FixtureBytes("fuelio_miles_us_gallons.csv"));
    EXPECT_TRUE(read.readable);
    EXPECT_EQ(read.plate, u"Mustang");
    EXPECT_EQ(read.tipo, u"Ford");
    using enum Category;
    const std::vector<Entry> expected = {
        {Carburante, {u"04/07/2023", u"Pieno", u"45,60", u"16093", u"1,004"}},
        {Carburante, {u"20/07/2023", u"Parziale", u"40,00", u"16497", u"1,057"}},
        {Manutenzione, {u"01/06/2023", u"Tagliando: Oil change", u"39,99", u"15772", u""}},
        {Manutenzione, {u"", u"Tagliando: Oil change", u"", u"20600", u""}},
        {Bollo, {u"15/06/2023", u"Immatricolazione: DMV renewal", u"85,00", u"", u""}},
        {Bollo, {u"15/06/2024", u"Immatricolazione: DMV renewal", u"", u"", u""}},
        {Manutenzione,
         {u"01/07/2023", u"Lavaggio: Car wash - Interior too", u"12,50", u"16254", u""}},
    };
    EXPECT_EQ(EntriesOf(read), expected);
    const std::vector<Problem> problems = {
        {8, "data non valida: 2023-13-01"},
        {9, "riga incompleta: 2 colonne, ne servono 10"},
        {10, "chilometraggio non valido: abc"},
        {19, "importo non valido: six hundred"},
    };
    EXPECT_EQ(ProblemsOf(read), problems);
}

// One row put into a backup, with what must come of it. When both `entries` and `problem` are
// empty, the row has to be passed over without a word, as templates and incomes are.
struct RowCase {
    const char* name;
    std::string units;
    std::string row;
    std::vector<Entry> entries;
    std::string problem = {}; // on line 6, when the row gives no entry
};

std::vector<Problem> ExpectedProblems(const RowCase& c) {
    if (c.problem.empty()) {
        return {};
    }
    return {{6, c.problem}};
}

TEST(FuelioBackup, LogRowsGiveFillUps) {
    using enum Category;
    // Cells are date, reading, fuel, full tank, total, with notes in the tenth and the unit price
    // in the fourteenth. A unit price of 0 or none is replaced by total over fuel: 60 over 40
    // gives 1,500. An imperial gallon is 4.54609 litres, so 7.25 a gallon becomes 1,595 a litre,
    // and 30 for 5 gallons 1,320. A reading or fuel quantity of 0 means unknown and leaves the
    // text empty. An amount with both marks, "1.234,5", is reported as a problem, not guessed at.
    const RowCase cases[] = {
        {"decimal commas",
         kKmLitres,
         R"("2024-01-02","1000,4","30,5","1","50,5","0","0","0","","","0","1","1","1,655")",
         {{Carburante, {u"02/01/2024", u"Pieno", u"50,50", u"1000", u"1,655"}}}},
        {"exponent, time after T, thousands",
         kKmLitres,
         R"("2024-01-02T10:30","1.2345E5","50","1","1234.5","0","0","0","","","0","1","1","0")",
         {{Carburante, {u"02/01/2024", u"Pieno", u"1.234,50", u"123450", u"24,690"}}}},
        {"ten columns: price over fuel",
         kKmLitres,
         R"("2024-01-02","1000","40","0","60","0","0","0","","pieno a metà")",
         {{Carburante,
           {u"02/01/2024", u"Parziale - pieno a met\u00e0", u"60,00", u"1000", u"1,500"}}}},
        {"no fuel, no reading",
         kKmLitres,
         R"("2024-01-02","0","0","1","20","0","0","0","","","0","1","1","")",
         {{Carburante, {u"02/01/2024", u"Pieno", u"20,00", u"", u""}}}},
        {"imperial gallons, price per gallon",
         R"("0","2")",
         R"("2024-01-02","1000","5","1","36.25","0","0","0","","","0","1","1","7.25")",
         {{Carburante, {u"02/01/2024", u"Pieno", u"36,25", u"1000", u"1,595"}}}},
        {"imperial gallons, price over fuel",
         R"("0","2")",
         R"("2024-01-02","1000","5","1","30","0","0","0","","","0","1","1","0")",
         {{Carburante, {u"02/01/2024", u"Pieno", u"30,00", u"1000", u"1,320"}}}},
        {"Windows-1252 note",
         kKmLitres,
         "\"2024-01-02\",\"1000\",\"40\",\"0\",\"60\",\"0\",\"0\",\"0\",\"\",\"caff\xe8\"",
         {{Carburante, {u"02/01/2024", u"Parziale - caff\u00e8", u"60,00", u"1000", u"1,500"}}}},
        {"day first",
         kKmLitres,
         R"("05/03/2024","1000","40","1","60","0","0","0","","")",
         {},
         "data non valida: 05/03/2024"},
        {"no such day",
         kKmLitres,
         R"("2024-02-30","1000","40","1","60","0","0","0","","")",
         {},
         "data non valida: 2024-02-30"},
        {"no date",
         kKmLitres,
         R"("","1000","40","1","60","0","0","0","","")",
         {},
         "data non valida: (vuoto)"},
        {"negative reading",
         kKmLitres,
         R"("2024-01-02","-5","40","1","60","0","0","0","","")",
         {},
         "chilometraggio non valido: -5"},
        {"both decimal marks",
         kKmLitres,
         R"("2024-01-02","1000","40","1","1.234,5","0","0","0","","")",
         {},
         "importo non valido: 1.234,5"},
        {"full as a word",
         kKmLitres,
         R"("2024-01-02","1000","40","yes","60","0","0","0","","")",
         {},
         "indicazione di pieno non valida: yes"},
        {"fuel as a word",
         kKmLitres,
         R"("2024-01-02","1000","forty","1","60","0","0","0","","")",
         {},
         "quantità di carburante non valida: forty"},
        {"nine columns",
         kKmLitres,
         R"("2024-01-02","1000","40","1","60","0","0","0","")",
         {},
         "riga incompleta: 9 colonne, ne servono 10"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ForeignImport read = ReadFuelioBackup(Backup(c.units, "Log", c.row));
        // Even a backup whose only row is bad counts as readable; the row shows up among the
        // problems instead.
        EXPECT_TRUE(read.readable);
        EXPECT_EQ(EntriesOf(read), c.entries);
        EXPECT_EQ(ProblemsOf(read), ExpectedProblems(c));
    }
}

// Costs rows in km with the default cost types: title, date, odo, type, notes,
// cost, then flag, idR, read, then what `tail` says.
std::string CostRow(const std::string& head, const std::string& tail) {
    // `head` holds six cells and three more are fixed, so a `tail` of three reaches the twelve
    // columns a cost row needs at least, and one of two falls short.
    return head + R"(,"0","0","0",)" + tail;
}

TEST(FuelioBackup, CostRowsGiveExpensesAndDeadlines) {
    using enum Category;
    // RemindOdo, RemindDate, isTemplate, RepeatOdo, RepeatMonths, isIncome, UniqueId
    const std::string none = R"("0","2011-01-01","0","0","0","0","1")";
    const RowCase cases[] = {
        {"service with notes",
         kKmLitres,
         CostRow(R"("Tagliando","2024-02-10","120000","1","Olio, filtri","180")", none),
         {{Manutenzione,
           {u"10/02/2024", u"Tagliando: Tagliando - Olio, filtri", u"180,00", u"120000", u""}}}},
        {"title like a section",
         kKmLitres,
         CostRow(R"("## Gomme","2024-02-10","0","1","","80")", none),
         {{Manutenzione, {u"10/02/2024", u"Tagliando: ## Gomme", u"80,00", u"", u""}}}},
        {"free work, no title",
         kKmLitres,
         CostRow(R"("","2024-02-10","0","2","","0")", none),
         {{Manutenzione, {u"10/02/2024", u"Manutenzione", u"0,00", u"", u""}}}},
        {"tax",
         kKmLitres,
         CostRow(R"("Bollo","2024-01-31","0","35","","183.5")", none),
         {{Bollo, {u"31/01/2024", u"Bollo: Bollo", u"183,50", u"", u""}}}},
        {"a type of the user's",
         kKmLitres,
         CostRow(R"("Gomme","2024-01-31","0","77","","400")", none),
         {{Manutenzione, {u"31/01/2024", u"Tipo 77: Gomme", u"400,00", u"", u""}}}},
        {"reminder by date only",
         kKmLitres,
         CostRow(R"("Revisione","2024-05-06","0","34","","0")",
                 R"("0","2026-05-06","0","0","24","0","1")"),
         {{Revisione, {u"06/05/2026", u"Revisione: Revisione", u"", u"", u""}}}},
        {"reminder by km only, in miles",
         R"("1","0")",
         CostRow(R"("Cinghia","2024-05-06","0","2","","0")", R"("62137","","0","0","0","0","1")"),
         {{Manutenzione, {u"", u"Manutenzione: Cinghia", u"", u"100000", u""}}}},
        {"expense and both reminders",
         kKmLitres,
         CostRow(R"("RC","2024-01-31","119500","31","","389.9")",
                 R"("130000","2025-01-31","0","0","12","0","1")"),
         {{Assicurazione, {u"31/01/2024", u"Assicurazione: RC", u"389,90", u"119500", u""}},
          {Assicurazione, {u"31/01/2025", u"Assicurazione: RC", u"", u"", u""}},
          {Assicurazione, {u"", u"Assicurazione: RC", u"", u"130000", u""}}}},
        {"twelve columns: no isIncome",
         kKmLitres,
         CostRow(R"("Lavaggio","2024-03-01","0","6","","10")", R"("0","2011-01-01","0")"),
         {{Manutenzione, {u"01/03/2024", u"Lavaggio: Lavaggio", u"10,00", u"", u""}}}},
        {"template",
         kKmLitres,
         CostRow(R"("Bollo","","0","35","","")", R"("0","","1","0","12","0","1")"),
         {}},
        {"income",
         kKmLitres,
         CostRow(R"("Rimborso","2024-03-01","0","33","","50")",
                 R"("0","2011-01-01","0","0","0","1","1")"),
         {}},
        {"no type",
         kKmLitres,
         CostRow(R"("Gomme","2024-01-31","0","","","400")", none),
         {},
         "tipo di spesa non valido: (vuoto)"},
        {"type with decimals",
         kKmLitres,
         CostRow(R"("Gomme","2024-01-31","0","4.5","","400")", none),
         {},
         "tipo di spesa non valido: 4.5"},
        {"reminder date as a word",
         kKmLitres,
         CostRow(R"("RC","2024-01-31","0","31","","300")", R"("0","never","0","0","0","0","1")"),
         {},
         "data del promemoria non valida: never"},
        {"eleven columns",
         kKmLitres,
         CostRow(R"("RC","2024-01-31","0","31","","300")", R"("0","2011-01-01")"),
         {},
         "riga incompleta: 11 colonne, ne servono 12"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ForeignImport read = ReadFuelioBackup(Backup(c.units, "Costs", c.row));
        EXPECT_TRUE(read.readable);
        EXPECT_EQ(EntriesOf(read), c.entries);
        EXPECT_EQ(ProblemsOf(read), ExpectedProblems(c));
    }
}

TEST(FuelioBackup, CostCategoriesNameTheTypesWhereverTheSectionStands) {
    const std::string bytes =
        Backup(kKmLitres, "Costs",
               CostRow(R"("Gomme","2024-01-31","0","77","","400")",
                       R"("0","2011-01-01","0","0","0","0","1")") +
                   "\n" +
                   CostRow(R"("Tagliando","2024-02-10","0","1","","180")",
                           R"("0","2011-01-01","0","0","0","0","2")") +
                   "\n\"## CostCategories\"\n\"CostTypeID\",\"Name\",\"priority\",\"color\"\n"
                   "\"77\",\"Pneumatici\",\"0\",\"#000000\"\n"
                   "\"x\",\"Altro\",\"0\",\"#000000\"\n");
    const ForeignImport read = ReadFuelioBackup(bytes);
    const std::vector<Entry> expected = {
        {Category::Manutenzione, {u"31/01/2024", u"Pneumatici: Gomme", u"400,00", u"", u""}},
        {Category::Manutenzione, {u"10/02/2024", u"Tagliando: Tagliando", u"180,00", u"", u""}},
    };
    EXPECT_EQ(EntriesOf(read), expected);
    EXPECT_EQ(ProblemsOf(read), (std::vector<Problem>{{11, "numero di categoria non valido: x"}}));
}

// Fuelio's own types under their own names come in Italian; a name the user
// gave, to a type of the user's or to one of Fuelio's, stays as it is.
TEST(FuelioBackup, DefaultCostTypesInItalianTheUsersAsTheyAre) {
    const std::pair<const char*, std::u16string_view> defaults[] = {
        {"1", u"Tagliando"},  {"2", u"Manutenzione"}, {"4", u"Immatricolazione"},
        {"5", u"Parcheggio"}, {"6", u"Lavaggio"},     {"7", u"Pedaggi"},
        {"8", u"Multe"},      {"9", u"Elaborazioni"}, {"31", u"Assicurazione"},
        {"32", u"Accessori"}, {"33", u"Altro"},       {"34", u"Revisione"},
        {"35", u"Bollo"}};
    std::string rows;
    for (const auto& [id, italian] : defaults) {
        rows += CostRow(std::string(R"("","2024-02-10","0",")") + id + R"(","","1")",
                        R"("0","2011-01-01","0","0","0","0","1")") +
                "\n";
    }
    // Types 1 to 35 as Fuelio names them in its own section, but 2 renamed,
    // and a type of the user's named as one of Fuelio's.
    rows +=
        CostRow(R"("","2024-02-10","0","40","","1")", R"("0","2011-01-01","0","0","0","0","1")");
    const std::string bytes = Backup(kKmLitres, "Costs", rows) +
                              "\n\"## CostCategories\"\n\"CostTypeID\",\"Name\",\"priority\","
                              "\"color\"\n\"1\",\"Service\",\"0\",\"#000000\"\n"
                              "\"2\",\"Tolls\",\"0\",\"#000000\"\n"
                              "\"7\",\"Tolls\",\"0\",\"#000000\"\n"
                              "\"40\",\"Service\",\"0\",\"#000000\"\n";
    const ForeignImport read = ReadFuelioBackup(bytes);
    std::vector<std::u16string> names;
    for (const ForeignEntry& entry : read.entries) {
        names.push_back(entry.texts[CRecSx::Descrizione]);
    }
    std::vector<std::u16string> expected;
    for (const auto& [id, italian] : defaults) {
        expected.emplace_back(std::string_view(id) == "2" ? u"Tolls" : italian);
    }
    expected.emplace_back(u"Service");
    EXPECT_EQ(names, expected);
}

TEST(FuelioBackup, VehicleRowGivesPlateAndTipo) {
    struct Case {
        std::string row;
        std::u16string plate;
        std::u16string tipo;
    };
    // The plate is the ninth cell, and the tenth and eleventh together make the Tipo, with outer
    // blanks removed and inner runs reduced to one. Without a plate the vehicle's name stands in
    // for it, and without make and model it also becomes the Tipo. The last row has just the four
    // cells up to the units, the fewest a vehicle row may have.
    const Case cases[] = {
        {R"("Panda","","0","0","0","","","","AB123CD"," Fiat ","  Panda  4x4 ","2012","x","y")",
         u"AB123CD", u"Fiat Panda 4x4"},
        {R"("Panda","","0","0","0","","","","","","Panda","2012")", u"Panda", u"Panda"},
        {R"("Furgone","","0","0","0","","","","","","","")", u"Furgone", u"Furgone"},
        {R"("Furgone","","0","0")", u"Furgone", u"Furgone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const ForeignImport read = ReadFuelioBackup("\"## Vehicle\"\n\"Name\"\n" + c.row + "\n");
        EXPECT_TRUE(read.readable);
        EXPECT_EQ(read.plate, c.plate);
        EXPECT_EQ(read.tipo, c.tipo);
    }
}

TEST(FuelioBackup, RefusesWhatIsNoFuelioBackup) {
    const std::string notFuelio = "non è un backup di Fuelio: manca la sezione ## Vehicle";
    struct Case {
        std::string bytes;
        std::string refusal;
    };
    // The units decide how every reading and price is converted, so a unit that is unknown or no
    // number refuses the whole file and not just a row. The messages tell the two apart: 2 is an
    // unknown distance unit, km is not a valid one. In the fourth case a blank line and the next
    // section follow the header, so the vehicle row is missing.
    const Case cases[] = {
        {"", notFuelio},
        {"AB123CD;Utilitaria;01/02/2010;Proprietario;44;BOLLO;15/03/2012;Tassa;183,50;;;\r\n",
         notFuelio},
        {"\"## Log\"\n\"Data\",\"Odo\"\n\"2024-01-02\",\"1000\"\n", notFuelio},
        {"\"## Vehicle\"\n\"Name\",\"Description\"\n\n\"## Log\"\n",
         "backup di Fuelio senza veicolo: la sezione ## Vehicle alla riga 1 non ha la riga del "
         "veicolo"},
        {"\"## Vehicle\"\n\"Name\"\n\"Auto\",\"\",\"2\",\"0\"\n",
         "riga 3: unità di distanza sconosciuta: 2"},
        {"\"## Vehicle\"\n\"Name\"\n\"Auto\",\"\",\"0\",\"3\"\n",
         "riga 3: unità di carburante sconosciuta: 3"},
        {"\"## Vehicle\"\n\"Name\"\n\"Auto\",\"\",\"km\",\"0\"\n",
         "riga 3: unità di distanza non valida: km"},
        {"\"## Vehicle\"\n\"Name\"\n\"Auto\",\"\",\"0\"\n",
         "riga 3: riga incompleta: 3 colonne, ne servono 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const ForeignImport read = ReadFuelioBackup(c.bytes);
        EXPECT_FALSE(read.readable);
        EXPECT_EQ(read.refusal, c.refusal);
        // Nothing read before the refusal may remain, not even the name Auto from the rows with
        // bad units, so a caller cannot merge half a file.
        EXPECT_EQ(read.plate, u"");
        EXPECT_TRUE(read.entries.empty());
        EXPECT_TRUE(read.problems.empty());
    }
}

// Missed says the fill-up before was not recorded; FuelType names the fuel
// only when the file's fill-ups are of two fuels (by its hundreds: 110
// petrol, 401 LPG), one fuel being the vehicle's own.
TEST(FuelioBackup, MissedFillUpsAndTwoFuelsAreWrittenInTheDescription) {
    using enum Category;
    const std::string twoFuels =
        R"("2024-01-02","1000","40","1","60","0","0","0","","","0","1","110","1.5")"
        "\n"
        R"("2024-01-05","1100","30","1","21","0","0","0","","Q8","1","2","401","0.7")"
        "\n"
        R"("2024-01-09","1500","35","0","24.5","0","0","0","","","0","2","401","0.7")"
        "\n";
    EXPECT_EQ(EntriesOf(ReadFuelioBackup(Backup(kKmLitres, "Log", twoFuels))),
              (std::vector<Entry>{
                  {Carburante, {u"02/01/2024", u"Pieno Benzina", u"60,00", u"1000", u"1,500"}},
                  {Carburante,
                   {u"05/01/2024", u"Pieno (dopo un rifornimento mancato) GPL - Q8", u"21,00",
                    u"1100", u"0,700"}},
                  {Carburante, {u"09/01/2024", u"Parziale GPL", u"24,50", u"1500", u"0,700"}}}));

    const std::string oneFuel =
        R"("2024-01-02","1000","40","1","60","0","0","0","","","0","1","110","1.5")"
        "\n"
        R"("2024-01-05","1500","30","1","45","0","0","0","","","1","1","112","1.5")"
        "\n"
        R"("2024-01-09","1900","35","0","24","0","0","0","","","x","1","?","1.5")"
        "\n";
    EXPECT_EQ(
        EntriesOf(ReadFuelioBackup(Backup(kKmLitres, "Log", oneFuel))),
        (std::vector<Entry>{
            {Carburante, {u"02/01/2024", u"Pieno", u"60,00", u"1000", u"1,500"}},
            {Carburante,
             {u"05/01/2024", u"Pieno (dopo un rifornimento mancato)", u"45,00", u"1500", u"1,500"}},
            {Carburante, {u"09/01/2024", u"Parziale", u"24,00", u"1900", u"1,500"}}}));
}

} // namespace
