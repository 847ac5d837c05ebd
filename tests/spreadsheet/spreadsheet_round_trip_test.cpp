// The exchange file opened in LibreOffice Calc, as an Italian user's
// spreadsheet opens it, and saved again as CSV in the ways spreadsheets save
// it: each file comes back to the same register. Needs `soffice` and the
// it_IT.UTF-8 locale; scripts/spreadsheet-test.sh installs them and runs it.
#include "exchange/exchange_export.h"
#include "exchange/exchange_import.h"
#include "records/code_page.h"
#include "records/field_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Texts = std::array<std::u16string, 5>;

// Texts with accented letters, the euro sign, ';', quotes and line breaks;
// amounts that a spreadsheet rewrites (183,50 as 183,5, 1.234,50 as 1234,5).
VehicleArray SampleRegister() {
    struct Vehicle {
        Texts texts;
        std::vector<std::pair<Category, Texts>> entries;
    };
    const std::vector<Vehicle> vehicles = {
        {{u"AB123CD", u"Citt\u00e0 car", u"01/02/2010", u"Rossi; Bianchi", u"44"},
         {{Category::Bollo, {u"15/03/2012", u"Tassa \u20ac", u"183,50", u"", u""}},
          {Category::Bollo, {}},
          {Category::Assicurazione, {u"20/05/2026", u"Polizza; RC auto", u"1.234,50", u"", u""}},
          {Category::Manutenzione, {u"01/04/2013", u"\"Pirelli\" estive", u"0,50", u"120500", u""}},
          {Category::Manutenzione, {u"02/04/2013", u"Gomme \"Pirelli\"; \"\"", u"60,00", u"", u""}},
          {Category::Carburante,
           {u"05/03/2012", u"Pieno\r\n40 litri\nda \u20ac 1,789", u"71,56", u"120000", u"1,789"}},
          {Category::Carburante, {}}}},
        {{u"XY 987", u"Furgone \u00e8 \u00f2 \u00f9 \u00ec \u00c8", u"", u"Perch\u00e9 s\u00ec",
          u"90"},
         {{Category::Revisione, {u"10/10/2022", u"", u"85,00", u"40000", u""}},
          {Category::Revisione,
           {u"", u"\u00ab\u00a7\u00b0\u00bb \u2018\u2019 \u201c\u201d", u"", u"", u""}}}},
        {{u"ZZ000ZZ", u"Moto", u"03/04/2015", u"\"Pippo\"", u""},
         {{Category::Carburante, {u"01/01/2020", u"Pieno;", u"20", u"5000", u"1,9"}},
          {Category::Carburante, {u"02/01/2020", u"Rabbocco", u"5", u"n.d.", u"\"1,9\" circa"}}}},
    };
    VehicleArray out;
    for (const Vehicle& v : vehicles) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->m_text = v.texts;
        for (const auto& [category, texts] : v.entries) {
            CRecSx entry;
            entry.m_text = texts;
            vehicle->Entries(category).push_back(std::move(entry));
        }
        out.push_back(std::move(vehicle));
    }
    return out;
}

// The register as the exchange file holds it: a line break in a text is
// written as a blank.
VehicleArray AsExported(const VehicleArray& vehicles) {
    VehicleArray out = SampleRegister();
    for (auto& vehicle : out) {
        for (const Category category : kAllCategories) {
            for (CRecSx& entry : vehicle->Entries(category)) {
                Texts texts = entry.m_text;
                for (std::u16string& text : texts) {
                    std::replace(text.begin(), text.end(), u'\r', u' ');
                    std::replace(text.begin(), text.end(), u'\n', u' ');
                }
                entry.m_text = texts;
            }
        }
    }
    EXPECT_EQ(out.size(), vehicles.size());
    return out;
}

std::vector<std::string> Utf8Texts(const Texts& texts) {
    std::vector<std::string> out;
    for (const std::u16string& text : texts) {
        out.push_back(ToUtf8(text));
    }
    return out;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Reads the exchange file as an Italian user's Calc does: ';', quotes,
// Windows-1252, Italian; the free texts (plate, type, owner, keyword,
// description) as text, the rest in the standard format, so that dates
// become dates and amounts numbers; special numbers (dates) recognised.
constexpr const char* kInFilter = "Text - txt - csv (StarCalc):59,34,1,1,"
                                  "1/2/2/2/3/1/4/2/5/1/6/2/7/1/8/2/9/1/10/1/11/1,1040,false,true";

// Opens `input` in Calc and saves it again as CSV with `options` into `outDir`.
fs::path ResaveWithCalc(const fs::path& input, const std::string& options, const fs::path& outDir,
                        const fs::path& profile) {
    fs::create_directories(outDir);
    const fs::path log = outDir / "soffice.log";
    const std::string command = "LC_ALL=it_IT.UTF-8 soffice --headless " +
                                ShellQuoted("-env:UserInstallation=file://" + profile.string()) +
                                " --infilter=" + ShellQuoted(kInFilter) + " --convert-to " +
                                ShellQuoted("csv:Text - txt - csv (StarCalc):" + options) +
                                " --outdir " + ShellQuoted(outDir.string()) + " " +
                                ShellQuoted(input.string()) + " >" + ShellQuoted(log.string()) +
                                " 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    const fs::path output = outDir / input.filename();
    EXPECT_EQ(status, 0) << ReadFileBytes(log);
    EXPECT_TRUE(fs::exists(output)) << ReadFileBytes(log);
    return output;
}

// True for a text a spreadsheet takes for a number (digits, '.' and ',').
bool IsNumberText(std::u16string_view text) {
    return !text.empty() && text.find_first_not_of(u"0123456789.,") == std::u16string_view::npos;
}

// Compares two registers: every text exactly, but numbers in Importo, Km and
// Euro/Litro by value, as a spreadsheet writes its numbers its own way.
void ExpectSameRegister(const VehicleArray& actual, const VehicleArray& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t v = 0; v < expected.size(); ++v) {
        SCOPED_TRACE("vehicle " + std::to_string(v));
        EXPECT_EQ(Utf8Texts(actual[v]->m_text), Utf8Texts(expected[v]->m_text));
        for (const Category category : kAllCategories) {
            const auto& got = actual[v]->Entries(category);
            const auto& want = expected[v]->Entries(category);
            ASSERT_EQ(got.size(), want.size()) << CategoryKeyword(category);
            for (std::size_t e = 0; e < want.size(); ++e) {
                SCOPED_TRACE(std::string(CategoryKeyword(category)) + " " + std::to_string(e));
                const Texts g = got[e].m_text;
                const Texts w = want[e].m_text;
                EXPECT_EQ(ToUtf8(g[0]), ToUtf8(w[0]));
                EXPECT_EQ(ToUtf8(g[1]), ToUtf8(w[1]));
                for (std::size_t f = 2; f < 5; ++f) {
                    if (IsNumberText(w[f])) {
                        EXPECT_TRUE(IsNumberText(g[f])) << ToUtf8(g[f]);
                        EXPECT_DOUBLE_EQ(AmountToDouble(g[f]), AmountToDouble(w[f]))
                            << ToUtf8(g[f]) << " / " << ToUtf8(w[f]);
                    } else {
                        EXPECT_EQ(ToUtf8(g[f]), ToUtf8(w[f]));
                    }
                }
            }
        }
    }
}

TEST(SpreadsheetRoundTrip, EveryCalcSaveComesBackToTheSameRegister) {
    const TempDir folder;
    const VehicleArray original = SampleRegister();
    const VehicleArray expected = AsExported(original);
    const fs::path exported = folder.File("Garagiona.csv");
    WriteExchangeFile(exported, original);
    {
        VehicleArray direct;
        ASSERT_TRUE(ImportExchangeFile(exported, direct).imported);
        ExpectSameRegister(direct, expected);
    }

    struct Way {
        const char* name;
        const char* options;
        bool byteOrderMark; // put in front of what Calc wrote
    };
    const Way ways[] = {
        {"windows_1252", "59,34,1,1,,1040", false},
        {"windows_1252_every_text_quoted", "59,34,1,1,,1040,true", false},
        {"utf8", "59,34,76,1,,1040", false},
        {"utf8_with_byte_order_mark", "59,34,76,1,,1040", true},
    };
    const fs::path profile = folder.File("calc-profile");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const fs::path resaved =
            ResaveWithCalc(exported, way.options, folder.File(way.name), profile);
        if (way.byteOrderMark) {
            WriteFileBytes(resaved, "\xEF\xBB\xBF" + ReadFileBytes(resaved));
        }
        const std::string bytes = ReadFileBytes(resaved);
        EXPECT_NE(bytes, ReadFileBytes(exported)) << "Calc wrote the file as it was";
        VehicleArray vehicles;
        const ImportResult result = ImportExchangeFile(resaved, vehicles);
        EXPECT_TRUE(result.imported);
        EXPECT_TRUE(result.messages.empty()) << result.messages.front();
        ExpectSameRegister(vehicles, expected);
    }
}

} // namespace
