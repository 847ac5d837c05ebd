// The spreadsheet file as another program reads it: openpyxl (Debian's
// python3-openpyxl) opens the file written and gives back each sheet, with
// its frozen heading row and filter, and each cell with its type, its number
// format and its value (support/file_reader.h, tests/readers/xlsx_cells.py).
#include "exchange/spreadsheet_export.h"
#include "support/family_register.h"
#include "support/file_reader.h"
#include "support/folder_files.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::IsSupersetOf;

// The reader's lines, sheet by sheet: the "sheet ..." line first.
std::map<std::string, std::vector<std::string>> BySheet(const ReaderRun& run) {
    std::map<std::string, std::vector<std::string>> sheets;
    std::vector<std::string>* current = nullptr;
    for (const std::string& line : run.lines) {
        if (line.starts_with("sheet ")) {
            const std::string name = line.substr(6, line.find(' ', 6) - 6);
            current = &sheets[name];
        }
        if (current != nullptr) {
            current->push_back(line);
        }
    }
    return sheets;
}

class SpreadsheetFile : public testing::Test {
protected:
    std::map<std::string, std::vector<std::string>> Read(const VehicleArray& vehicles) {
        WriteSpreadsheetFile(m_path, vehicles, FamilyToday());
        const ReaderRun run = ReadWith("xlsx_cells.py", m_path);
        EXPECT_EQ(run.status, 0) << testing::PrintToString(run.lines);
        return BySheet(run);
    }

    TempDir m_dir;
    std::filesystem::path m_path = m_dir.File("GARAGIONA 2024-06-15.xlsx");
};

TEST_F(SpreadsheetFile, HoldsTheFourSheetsWithTheirHeadingsInView) {
    const auto sheets = Read(FamilyRegister());
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_EQ(sheets.at("Spese").front(), "sheet Spese freeze=A2 filter=A1:J15");
    EXPECT_EQ(sheets.at("Veicoli").front(), "sheet Veicoli freeze=A2 filter=A1:G3");
    EXPECT_EQ(sheets.at("Anni").front(), "sheet Anni freeze=A2 filter=A1:I4");
    EXPECT_EQ(sheets.at("Scadenze").front(), "sheet Scadenze freeze=A2 filter=A1:G7");
    EXPECT_THAT(sheets.at("Spese"),
                IsSupersetOf({"A1 s General 'Targa' bold", "D1 s General 'Data' bold",
                              "J1 s General 'Km/Litro' bold"}));
    EXPECT_THAT(sheets.at("Scadenze"), Contains("G1 s General 'Stato' bold"));
}

// Dates are date cells shown dd/mm/yyyy, amounts numbers shown as euro,
// kilometres and prices numbers; a Data that is no date stays the text typed;
// accented letters and the euro sign come out as they are.
TEST_F(SpreadsheetFile, SpeseCellsHaveTheirTypes) {
    const auto sheets = Read(FamilyRegister());
    EXPECT_THAT(sheets.at("Spese"), IsSupersetOf({
                                        "D2 d dd/mm/yyyy 2024-01-31",
                                        "F2 n #,##0.00 \"\u20ac\" 182.4",
                                        "D3 d dd/mm/yyyy 2025-01-31",
                                        "F6 n #,##0.00 \"\u20ac\" 1234.5",
                                        "G6 n #,##0 40000",
                                        "G7 n #,##0 60000",
                                        "D8 s General 'circa giugno'",
                                        "F8 n #,##0.00 \"\u20ac\" 80",
                                        "H9 n 0.000 1.6",
                                        "I9 n 0.00 25",
                                        "J9 n 0.00 20",
                                        "I11 n 0.00 20",
                                        "B12 s General 'Vespa \u00e8'",
                                        "E15 s General 'Polizza \u20ac'",
                                    }));
    // The last refuelling has no figures yet, and the blank entries no row.
    EXPECT_THAT(sheets.at("Spese"), testing::Not(Contains(testing::StartsWith("J11 "))));
    EXPECT_THAT(sheets.at("Spese"), testing::Not(Contains(testing::StartsWith("A16 "))));
}

TEST_F(SpreadsheetFile, VeicoliAnniAndScadenzeCellsHaveTheirTypes) {
    const auto sheets = Read(FamilyRegister());
    EXPECT_THAT(sheets.at("Veicoli"),
                IsSupersetOf({"C2 d dd/mm/yyyy 2021-03-12", "E2 n General 51",
                              "F2 n #,##0.00 \"\u20ac\" 1948.9", "G2 n #,##0 1000",
                              "E3 s General 'n.d.'", "F3 n #,##0.00 \"\u20ac\" 107"}));
    EXPECT_THAT(sheets.at("Anni"),
                IsSupersetOf({"B1 s General 'AB123CD' bold", "A2 n 0 2022", "A4 n 0 2024",
                              "B4 n #,##0.00 \"\u20ac\" 1948.9", "D4 n #,##0.00 \"\u20ac\" 214.4",
                              "I4 n #,##0.00 \"\u20ac\" 1980.9", "I2 n #,##0.00 \"\u20ac\" 45"}));
    EXPECT_THAT(
        sheets.at("Scadenze"),
        IsSupersetOf({"A2 d dd/mm/yyyy 2024-06-10", "G2 s General 'SCADUTA'",
                      "A3 d dd/mm/yyyy 2024-07-31", "E3 s General 'revisione di legge (calcolata)'",
                      "G3 s General 'mancano 46 giorni'", "F7 n #,##0 60000",
                      "G7 s General 'mancano 19.000 km'"}));
    EXPECT_THAT(sheets.at("Scadenze"), testing::Not(Contains(testing::StartsWith("A7 "))));
}

// Each column is at least as wide as its heading and its widest cell: the
// Tipo of the Vespa and "Descrizione" fit.
TEST_F(SpreadsheetFile, ColumnsAreFittedToWhatTheyHold) {
    const auto sheets = Read(FamilyRegister());
    std::map<std::string, double> widths;
    for (const std::string& line : sheets.at("Spese")) {
        if (line.starts_with("width ")) {
            widths[line.substr(6, 1)] = std::stod(line.substr(8));
        }
    }
    ASSERT_EQ(widths.size(), 10u);
    EXPECT_GE(widths["E"], 11.0); // "Descrizione"
    EXPECT_GE(widths["H"], 10.0); // "Euro/Litro"
    EXPECT_LT(widths["A"], widths["E"]);
}

// Characters beyond Latin-1 and beyond the first plane, a line break and a
// tab come out as they are: the file is UTF-8 inside.
TEST_F(SpreadsheetFile, KeepsEveryCharacterAsItIs) {
    VehicleArray vehicles = FamilyRegister();
    vehicles[0]->m_text[CRecDx::Tipo] = u"\u0160koda \u6c7d\u8f66 \U0001F697";
    vehicles[0]->Entries(Category::Bollo)[0].m_text[CRecSx::Descrizione] = u"riga 1\nriga\t2";
    const auto sheets = Read(vehicles);
    EXPECT_THAT(sheets.at("Spese"),
                IsSupersetOf({"B2 s General '\u0160koda \u6c7d\u8f66 \U0001F697'",
                              "E3 s General 'riga 1\\nriga\\t2'"}));
}

TEST_F(SpreadsheetFile, IsTheSameForTheSameRegisterAndMoment) {
    WriteSpreadsheetFile(m_path, FamilyRegister(), FamilyToday());
    const std::string first = ReadFileBytes(m_path);
    WriteSpreadsheetFile(m_path, FamilyRegister(), FamilyToday());
    EXPECT_EQ(ReadFileBytes(m_path), first);
    EXPECT_EQ(FolderFiles(m_dir.Path()), std::vector<std::string>{"GARAGIONA 2024-06-15.xlsx"});
}

// The window runs in the desktop's locale, whose decimal mark may be a
// comma: the numbers of the file are written as the format wants them all the
// same, and the file is the one written in the "C" locale.
TEST_F(SpreadsheetFile, IsTheSameInALocaleWithADecimalComma) {
    WriteSpreadsheetFile(m_path, FamilyRegister(), FamilyToday());
    const std::string inC = ReadFileBytes(m_path);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            comma = name;
            break;
        }
    }
    if (comma == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma here (locale-gen it_IT.UTF-8)";
    }
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << comma;
    std::string inItaly;
    try {
        WriteSpreadsheetFile(m_path, FamilyRegister(), FamilyToday());
        inItaly = ReadFileBytes(m_path);
    } catch (...) {
        std::setlocale(LC_ALL, before.c_str());
        throw;
    }
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_TRUE(inItaly == inC) << "the file differs in " << comma;
    EXPECT_THAT(BySheet(ReadWith("xlsx_cells.py", m_path)).at("Spese"),
                Contains("F2 n #,##0.00 \"\u20ac\" 182.4"));
}

} // namespace
