// The reader of LubeLogger's CSV exports: the kind of file from its header,
// the entries each kind gives, and dates and numbers as the exporting
// machine's culture writes them.
#include "exchange/lubelogger_csv.h"

#include "records/code_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Reads the whole fixture unchanged: binary mode keeps the line ends as they are on disk. A file
// that can't be opened gives an empty string, which the reader refuses as an empty file, so a
// wrong path shows up as that refusal in the ASSERT_TRUE of the calling test.
std::string FixtureBytes(const std::string& name) {
    std::ifstream in(std::string(GARAGIONA_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An entry as one line, for readable failures: category|Data|Descrizione|
// Importo|Km|Euro/Litro.
std::string EntryLine(const ForeignEntry& entry) {
    std::string line = std::string(CategoryKeyword(entry.category));
    // The bar goes before each text, empty or not, so the position of a field tells which text it
    // is. "MANUTENZIONE|03/04/2024|Gomme invernali|89,90|46000|" ends in a bar because its
    // Euro/Litro is empty.
    for (const std::u16string& text : entry.texts) {
        line += '|';
        line += ToUtf8(text);
    }
    return line;
}

// Keeps the order of file.entries, so comparing the result with a list checks the number and order
// of the entries as well as their texts.
std::vector<std::string> EntryLines(const ForeignImport& file) {
    std::vector<std::string> lines;
    for (const ForeignEntry& entry : file.entries) {
        lines.push_back(EntryLine(entry));
    }
    return lines;
}

// Puts the line number before the reason, so that a right message reported for the wrong line
// fails too.
std::vector<std::string> ProblemLines(const ForeignImport& file) {
    std::vector<std::string> lines;
    for (const ForeignProblem& problem : file.problems) {
        lines.push_back(std::to_string(problem.line) + ": " + problem.why);
    }
    return lines;
}

// A tax file of one row whose Cost is `cost`, and another row when given.
ForeignImport TaxFile(const std::string& cost, const std::string& otherCost = "") {
    // The quotes keep a comma inside the amount from splitting the field: 1,234.56 has to arrive
    // as one Cost. A cost holding a double quote itself would break the row. The dates are year
    // first, so no question of day and month order can refuse the file.
    std::string bytes = "Date,Description,Cost\n2024-03-01,Bollo,\"" + cost + "\"\n";
    // An empty otherCost means no second row, not a row with a blank Cost. The second row is there
    // to influence the first, since the reader settles the decimal mark and the currency over the
    // whole file.
    if (!otherCost.empty()) {
        bytes += "2024-03-02,Bollo,\"" + otherCost + "\"\n";
    }
    return ReadLubeLoggerCsv(bytes);
}

// The description is built from the fill-up and its notes: Pieno or Parziale, then " - " and the
// notes if there are some. Plate and tipo stay empty, as this export gives neither. The currency
// is reported once for the file, while the Importo texts hold bare numbers.
TEST(LubeLoggerCsv, FuelFileGivesCarburante) {
    const ForeignImport file = ReadLubeLoggerCsv(FixtureBytes("lubelogger_fuel.csv"));
    ASSERT_TRUE(file.readable) << file.refusal;
    EXPECT_TRUE(file.plate.empty());
    EXPECT_TRUE(file.tipo.empty());
    EXPECT_EQ(EntryLines(file),
              (std::vector<std::string>{
                  "CARBURANTE|05/01/2024|Pieno|71,56|12345|1,789",
                  "CARBURANTE|20/01/2024|Parziale - Autostrada A1, uscita Parma|50,00|12800|1,789",
                  "CARBURANTE|03/02/2024|Pieno - Olio rabboccato|1.234,56|13250|34,776",
              }));
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.currency, "$");
}

// Only fuel has a price per litre, so the last field is empty in each line. The third entry has no
// Km either and still counts as an entry without a problem: a missing reading is accepted, unlike
// the malformed one in UnreadableRowsAreProblemsByLine.
TEST(LubeLoggerCsv, ServiceFileGivesManutenzione) {
    const ForeignImport file = ReadLubeLoggerCsv(FixtureBytes("lubelogger_service.csv"));
    ASSERT_TRUE(file.readable) << file.refusal;
    EXPECT_EQ(EntryLines(file),
              (std::vector<std::string>{
                  "MANUTENZIONE|13/02/2024|Tagliando - Filtro aria, olio 5W30|1.234,50|45200|",
                  "MANUTENZIONE|03/04/2024|Gomme invernali|89,90|46000|",
                  "MANUTENZIONE|05/05/2024|Rabbocco - Controllo|0,50||",
              }));
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.currency, "");
}

// Tax entries carry neither Km nor price, hence the two closing bars. January 2024 comes before
// December 2023 in the result: the reader does not sort the entries by date.
TEST(LubeLoggerCsv, TaxFileGivesBollo) {
    const ForeignImport file = ReadLubeLoggerCsv(FixtureBytes("lubelogger_tax.csv"));
    ASSERT_TRUE(file.readable) << file.refusal;
    EXPECT_EQ(EntryLines(file), (std::vector<std::string>{
                                    "BOLLO|31/01/2024|Bollo auto|245,67||",
                                    "BOLLO|15/12/2023|Superbollo - Pagato online|1.000,00||",
                                }));
    EXPECT_EQ(file.currency, "USD");
}

TEST(LubeLoggerCsv, RepairAndUpgradeFilesAreManutenzione) {
    // Repair and upgrade records have the columns of the service records.
    const ForeignImport file = ReadLubeLoggerCsv("Date,Odometer,Description,Cost,Notes,Tags\n"
                                                 "2024-06-01,50000,Parabrezza,300,,\n");
    // The whole Cost 300 gains its two decimals, and the empty Notes leave the description without
    // a trailing " - ".
    EXPECT_EQ(EntryLines(file),
              std::vector<std::string>{"MANUTENZIONE|01/06/2024|Parabrezza|300,00|50000|"});
}

// The price is Cost divided by FuelConsumed and needs both. The first two rows have a quantity of
// 0 or none, which must not be divided by, and the third has no Cost. An Odometer of 0 counts as
// not given, like a blank one. IsFillToFull is read from 1 and 0 as well as from true.
TEST(LubeLoggerCsv, FuelWithoutQuantityHasNoPrice) {
    const ForeignImport file = ReadLubeLoggerCsv("Date,Odometer,FuelConsumed,Cost,IsFillToFull\n"
                                                 "2024-06-01,0,0,30.00,1\n"
                                                 "2024-06-02,,,30.00,0\n"
                                                 "2024-06-03,100,20.00,,true\n");
    EXPECT_EQ(EntryLines(file), (std::vector<std::string>{
                                    "CARBURANTE|01/06/2024|Pieno|30,00||",
                                    "CARBURANTE|02/06/2024|Parziale|30,00||",
                                    "CARBURANTE|03/06/2024|Pieno||100|",
                                }));
}

// The name becomes part of the GoogleTest test name, so it must be unique in its table and made of
// letters and digits. The bytes end at the first NUL, being a plain C string.
struct RefusalCase {
    const char* name;
    const char* bytes;
    const char* refusal;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class LubeLoggerCsvRefusal : public testing::TestWithParam<RefusalCase> {};

// A refusal covers the whole file: no entries may be left over, even from rows that could be read
// alone. The message is compared word for word, so rewording it in the reader means changing the
// table too.
TEST_P(LubeLoggerCsvRefusal, RefusesTheWholeFile) {
    const ForeignImport file = ReadLubeLoggerCsv(GetParam().bytes);
    EXPECT_FALSE(file.readable);
    EXPECT_EQ(file.refusal, GetParam().refusal);
    EXPECT_TRUE(file.entries.empty());
}

// FuelConsumed marks a header as fuel and Odometer as service, and the message then names the
// columns that kind still lacks; with neither, it names those missing from Date, Description and
// Cost. Rows of blanks and commas are skipped but counted, so the header after two empty lines is
// on riga 3. In MixedOrders 13/02 can only be day first and 02/13 only month first, so no single
// order fits the file.
INSTANTIATE_TEST_SUITE_P(
    Table, LubeLoggerCsvRefusal,
    testing::Values(
        RefusalCase{"Empty", "", "file vuoto: manca l'intestazione di un export LubeLogger"},
        RefusalCase{"BlankLines", "\n ,, \n",
                    "file vuoto: manca l'intestazione di un export LubeLogger"},
        // Headers that fit no kind, or lack a column of theirs.
        RefusalCase{"NoKind", "Date,Notes,Tags\n2024-01-01,,\n",
                    "riga 1: intestazione che non è di un export LubeLogger (rifornimenti, "
                    "manutenzioni o tasse) senza le colonne Description e Cost"},
        RefusalCase{"NoKindAfterBlankLines", "\n\nName,Plate\n",
                    "riga 3: intestazione che non è di un export LubeLogger "
                    "(rifornimenti, manutenzioni o tasse) senza le colonne "
                    "Date, Description e Cost"},
        RefusalCase{"FuelWithoutColumns", "Date,FuelConsumed,Notes\n",
                    "riga 1: intestazione di rifornimenti LubeLogger senza le colonne Odometer e "
                    "Cost"},
        RefusalCase{"ServiceWithoutDate", "Odometer,Description,Cost\n",
                    "riga 1: intestazione di manutenzioni LubeLogger senza la colonna Date"},
        // No row reads one way only: the order is not guessed. 05/05 is the
        // same day either way and is not named.
        RefusalCase{"AmbiguousThroughout",
                    "Date,Description,Cost\n05/05/2024,a,1\n03/04/2024,b,1\n01/02/2024,c,1\n",
                    "date ambigue (giorno/mese o mese/giorno) in tutto il file, per esempio alla "
                    "riga 3: 03/04/2024"},
        RefusalCase{"MixedOrders",
                    "Date,Description,Cost\n13/02/2024,a,1\n03/04/2024,b,1\n02/13/2024,c,1\n",
                    "date in ordini diversi: giorno/mese alla riga 2: 13/02/2024, mese/giorno "
                    "alla riga 4: 02/13/2024"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

struct DateCase {
    const char* name;
    // The dates go into the file unquoted, so none may contain a comma.
    std::vector<std::string> dates; // of rows 2, 3, ...
    std::vector<std::string> read;  // Data of each
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class LubeLoggerCsvDates : public testing::TestWithParam<DateCase> {};

// Each date gets a row of its own and should give one entry. A date the reader rejects leaves the
// list shorter, so the comparison fails even though only the Data texts are looked at.
TEST_P(LubeLoggerCsvDates, ReadsTheOrderOfTheFile) {
    std::string bytes = "Date,Description,Cost\n";
    for (const std::string& date : GetParam().dates) {
        bytes += date + ",x,1\n";
    }
    const ForeignImport file = ReadLubeLoggerCsv(bytes);
    ASSERT_TRUE(file.readable) << file.refusal;
    std::vector<std::string> read;
    for (const ForeignEntry& entry : file.entries) {
        read.push_back(ToUtf8(entry.texts[CRecSx::Data]));
    }
    EXPECT_EQ(read, GetParam().read);
}

// One row that reads a single way settles the others: 13/02/2024 makes 03/04 the 3rd of April,
// while 2/13/2024 makes 3/4 the 4th of March. A year-first date settles nothing for its
// neighbours, so IsoBesideAmbiguous needs 13/01/2024. In SameDayEitherWay no order is needed, and
// the file is not refused. Times are dropped, and days and months are padded to two digits.
INSTANTIATE_TEST_SUITE_P(
    Table, LubeLoggerCsvDates,
    testing::Values(
        DateCase{"DayMonthFromOneRow",
                 {"03/04/2024", "13/02/2024", "05/06/2024"},
                 {"03/04/2024", "13/02/2024", "05/06/2024"}},
        DateCase{"MonthDayFromOneRow",
                 {"3/4/2024", "2/13/2024", "12/1/2024"},
                 {"04/03/2024", "13/02/2024", "01/12/2024"}},
        DateCase{"DottedDayMonth", {"13.02.2024", "1.3.2024."}, {"13/02/2024", "01/03/2024"}},
        DateCase{"Iso",
                 {"2024-03-04", "2024/3/5", "2024-03-06 08:15:00"},
                 {"04/03/2024", "05/03/2024", "06/03/2024"}},
        DateCase{"IsoBesideAmbiguous",
                 {"2024-02-13", "03/04/2024", "13/01/2024"},
                 {"13/02/2024", "03/04/2024", "13/01/2024"}},
        DateCase{"SameDayEitherWay", {"07/07/2024", "2024-01-02"}, {"07/07/2024", "02/01/2024"}},
        DateCase{"TimeAfterTheDate", {"1/20/2024 12:00:00 AM"}, {"20/01/2024"}}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

struct AmountCase {
    const char* name;
    const char* cost;
    const char* otherCost; // another row of the same file, or empty
    const char* importo;   // of the first row
    // Empty both when the amount has no currency and when it is in euro.
    const char* currency;
};

void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.name;
}

class LubeLoggerCsvAmounts : public testing::TestWithParam<AmountCase> {};

TEST_P(LubeLoggerCsvAmounts, ReadsTheCulture) {
    const ForeignImport file = TaxFile(GetParam().cost, GetParam().otherCost);
    // Stops before entries[0] is read from an empty list, and shows why the row was turned down.
    ASSERT_FALSE(file.entries.empty()) << (file.problems.empty() ? "" : file.problems[0].why);
    EXPECT_EQ(ToUtf8(file.entries[0].texts[CRecSx::Importo]), GetParam().importo);
    EXPECT_EQ(file.currency, GetParam().currency);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LubeLoggerCsvAmounts,
    testing::Values(
        AmountCase{"PointAndCommaThousands", "1,234.56", "", "1.234,56", ""},
        AmountCase{"CommaAndPointThousands", "1.234,56", "", "1.234,56", ""},
        AmountCase{"BlankThousands", "1\u00a0234,56", "", "1.234,56", ""},
        AmountCase{"ApostropheThousands", "1'234.56", "", "1.234,56", ""},
        AmountCase{"ThousandsOnly", "1.234.567", "", "1.234.567,00", ""},
        AmountCase{"Whole", "12", "", "12,00", ""},
        AmountCase{"OpensWithMark", ".5", "", "0,50", ""},
        AmountCase{"RoundedToCents", "12.345", "1.50", "12,35", ""},
        AmountCase{"ThreeDigitsAfterCommaWhenPointIsDecimal", "1,234", "2.50", "1.234,00", ""},
        AmountCase{"ThreeDigitsAfterCommaWhenCommaIsDecimal", "1,234", "2,50", "1,23", ""},
        AmountCase{"ThreeDigitsWhenNothingTells", "1.234", "", "1,23", ""},
        AmountCase{"Negative", "-$12.50", "", "-12,50", "$"},
        AmountCase{"Parentheses", "($12.50)", "", "-12,50", "$"},
        AmountCase{"EuroAfter", "12,50 \u20ac", "", "12,50", ""},
        AmountCase{"EuroBefore", "\u20ac12.50", "", "12,50", ""},
        AmountCase{"EurCode", "EUR 12,50", "", "12,50", ""},
        AmountCase{"Dollar", "$12.50", "", "12,50", "$"},
        AmountCase{"DollarCode", "usd 12.50", "", "12,50", "USD"},
        AmountCase{"Pound", "\u00a312.50", "", "12,50", "\u00a3"},
        AmountCase{"FirstCurrencyNotEuro", "12,50 \u20ac", "$3.00", "12,50", "$"}),
    [](const testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

// An Odometer is a whole number of km: a single mark before three digits
// separates thousands, whatever the amounts of the file show (here no
// decimal mark at all, so that nothing else tells the mark's meaning).
TEST(LubeLoggerCsv, OdometerMarksSeparateThousands) {
    const ForeignImport file = ReadLubeLoggerCsv("Date,Odometer,FuelConsumed,Cost,IsFillToFull\n"
                                                 "13/03/2024,12.345,40,70,True\n"
                                                 "14/03/2024,\"12,800\",30,50,True\n"
                                                 "15/03/2024,1.234.567,30,50,True\n"
                                                 "16/03/2024,13250.7,30,50,True\n");
    ASSERT_EQ(file.entries.size(), 4u) << (file.problems.empty() ? "" : file.problems[0].why);
    std::vector<std::string> km;
    for (const ForeignEntry& entry : file.entries) {
        km.push_back(ToUtf8(entry.texts[CRecSx::Km]));
    }
    EXPECT_EQ(km, (std::vector<std::string>{"12345", "12800", "1234567", "13250"}));
}

TEST(LubeLoggerCsv, UnreadableRowsAreProblemsByLine) {
    const ForeignImport file = ReadLubeLoggerCsv("Date,Odometer,FuelConsumed,Cost,Notes\n"   // 1
                                                 "2024-01-01,100,10,15.00,\"prima\nriga\"\n" // 2-3
                                                 "31/02/2024,200,10,15.00,\n"                // 4
                                                 "2024-01-03,300,10,dodici,\n"               // 5
                                                 ",400,10,15.00,\n"                          // 6
                                                 "2024-01-05,-5,10,15.00,\n"                 // 7
                                                 "2024-01-06,600,tanti,15.00,\n"             // 8
                                                 "2024-01-07,700\n"                          // 9
                                                 "2024-01-08,800,10,1.2.3,\n"                // 10
                                                 "\n"                                        // 11
                                                 "2024-01-09,900,10,15.00,\n"                // 12
                                                 "2024-01-10,1000,10,15.00,\"mai chiusa\n"); // 13
    ASSERT_TRUE(file.readable) << file.refusal;
    // 15.00 over 10 gives 1,500, with three decimals. The header has no IsFillToFull, so both
    // fill-ups are Parziale, and the line break inside the notes becomes a blank.
    EXPECT_EQ(EntryLines(file), (std::vector<std::string>{
                                    "CARBURANTE|01/01/2024|Parziale - prima riga|15,00|100|1,500",
                                    "CARBURANTE|09/01/2024|Parziale|15,00|900|1,500",
                                }));
    EXPECT_EQ(ProblemLines(file), (std::vector<std::string>{
                                      "4: data non valida: 31/02/2024",
                                      "5: importo non valido: dodici",
                                      "6: data mancante",
                                      "7: chilometri non validi: -5",
                                      "8: quantità di carburante non valida: tanti",
                                      "9: riga incompleta: 2 campi, ne servono 5",
                                      "10: importo non valido: 1.2.3",
                                      "13: virgolette aperte e mai chiuse",
                                  }));
}

// MissedFuelUp says the fill-up before was not recorded; a row too short to
// have that column is still read, as no missed one.
TEST(LubeLoggerCsv, MissedFuelUpIsWrittenInTheDescription) {
    const ForeignImport file =
        ReadLubeLoggerCsv("Date,Odometer,FuelConsumed,Cost,IsFillToFull,Notes,MissedFuelUp\n"
                          "2024-06-01,1000,20.00,30.00,True,,False\n"
                          "2024-06-12,1500,25.00,37.50,True,Shell,True\n"
                          "2024-06-20,1800,10.00,15.00,False,,1\n"
                          "2024-06-25,2000,10.00,15.00,False,\n");
    EXPECT_EQ(EntryLines(file), (std::vector<std::string>{
                                    "CARBURANTE|01/06/2024|Pieno|30,00|1000|1,500",
                                    "CARBURANTE|12/06/2024|Pieno (dopo un rifornimento mancato) - "
                                    "Shell|37,50|1500|1,500",
                                    "CARBURANTE|20/06/2024|Parziale (dopo un rifornimento "
                                    "mancato)|15,00|1800|1,500",
                                    "CARBURANTE|25/06/2024|Parziale|15,00|2000|1,500",
                                }));
    EXPECT_TRUE(file.problems.empty());
}

} // namespace
