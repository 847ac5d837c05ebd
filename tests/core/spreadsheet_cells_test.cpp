// A field text becomes a date or a number cell only when it is written as its
// field holds one; anything else stays a text, as typed.
#include "exchange/spreadsheet_cells.h"
#include "records/code_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using std::chrono::sys_days;
using std::chrono::year;

enum class Reader { Date, Amount, Km };

struct CellCase {
    const char* name;
    Reader reader;
    std::u16string text;
    SheetCell expected;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

SheetCell Read(const CellCase& c) {
    switch (c.reader) {
    case Reader::Date:
        return DateOrText(c.text);
    case Reader::Amount:
        return AmountOrText(c.text, NumberForm::Euro);
    case Reader::Km:
        break;
    }
    return KmOrText(c.text);
}

SheetCell Day(int y, unsigned m, unsigned d) {
    return DateCell(sys_days(year(y) / m / d));
}

class FieldCell : public testing::TestWithParam<CellCase> {};

TEST_P(FieldCell, IsReadAsItsFieldHoldsIt) {
    const SheetCell cell = Read(GetParam());
    const SheetCell& expected = GetParam().expected;
    EXPECT_EQ(cell.kind, expected.kind);
    EXPECT_EQ(ToUtf8(cell.text), ToUtf8(expected.text));
    EXPECT_DOUBLE_EQ(cell.number, expected.number);
    EXPECT_EQ(cell.form, expected.form);
    EXPECT_EQ(cell.day, expected.day);
}

const SheetCell kEmpty{};

INSTANTIATE_TEST_SUITE_P(
    Table, FieldCell,
    testing::Values(
        CellCase{"DateOfTheForm", Reader::Date, u"15/03/2012", Day(2012, 3, 15)},
        CellCase{"LeapDay", Reader::Date, u"29/02/2024", Day(2024, 2, 29)},
        CellCase{"FirstDayTheSpreadsheetCounts", Reader::Date, u"01/03/1900", Day(1900, 3, 1)},
        CellCase{"DayBeforeIt", Reader::Date, u"28/02/1900", TextCell(u"28/02/1900")},
        CellCase{"NoSuchDay", Reader::Date, u"31/02/2024", TextCell(u"31/02/2024")},
        CellCase{"UntidyDate", Reader::Date, u"1/2/2025", TextCell(u"1/2/2025")},
        CellCase{"Words", Reader::Date, u"circa giugno", TextCell(u"circa giugno")},
        CellCase{"NoDate", Reader::Date, u"", kEmpty},
        CellCase{"Cents", Reader::Amount, u"183,50", NumberCell(183.5, NumberForm::Euro)},
        CellCase{"Thousands", Reader::Amount, u"1.234,50", NumberCell(1234.5, NumberForm::Euro)},
        CellCase{"ThousandsNoCents", Reader::Amount, u"1.234", NumberCell(1234, NumberForm::Euro)},
        CellCase{"Whole", Reader::Amount, u"44", NumberCell(44, NumberForm::Euro)},
        CellCase{"ThreeDecimals", Reader::Amount, u"1,789", NumberCell(1.789, NumberForm::Euro)},
        CellCase{"Negative", Reader::Amount, u"-12,50", NumberCell(-12.5, NumberForm::Euro)},
        CellCase{"WithUnit", Reader::Amount, u"12,50 \u20ac", TextCell(u"12,50 \u20ac")},
        CellCase{"PointForComma", Reader::Amount, u"1234.50", TextCell(u"1234.50")},
        CellCase{"BadGroup", Reader::Amount, u"1.23,4", TextCell(u"1.23,4")},
        CellCase{"OpensWithComma", Reader::Amount, u",50", TextCell(u",50")},
        CellCase{"CommaAlone", Reader::Amount, u"12,", TextCell(u"12,")},
        CellCase{"NotANumber", Reader::Amount, u"n.d.", TextCell(u"n.d.")},
        CellCase{"NoAmount", Reader::Amount, u"", kEmpty},
        CellCase{"KmPlain", Reader::Km, u"40000", NumberCell(40000, NumberForm::Km)},
        CellCase{"KmGrouped", Reader::Km, u"120.000", NumberCell(120000, NumberForm::Km)},
        CellCase{"KmWithUnit", Reader::Km, u"40000 km", TextCell(u"40000 km")},
        CellCase{"KmDecimals", Reader::Km, u"12,5", TextCell(u"12,5")},
        CellCase{"NoKm", Reader::Km, u"", kEmpty}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
