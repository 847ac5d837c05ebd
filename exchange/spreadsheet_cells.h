#pragma once

#include <chrono>
#include <string>
#include <string_view>

// How a number cell of the spreadsheet is shown.
enum class NumberForm {
    Plain,    // as the spreadsheet shows any number (kW)
    Euro,     // a sum of money: two decimals and the euro sign, 1.234,50 €
    Km,       // whole kilometres with a mark between thousands, 120.000
    Price,    // a price per litre: three decimals, 1,789
    Decimals, // two decimals: litres, km per litre
    Year,     // a year, with no mark between thousands
};

// One cell of a sheet: nothing, a text, a number shown in a form, or a date
// (the spreadsheet's own kind of number, shown dd/mm/yyyy).
struct SheetCell {
    enum class Kind { Empty, Text, Number, Date };

    Kind kind = Kind::Empty;
    std::u16string text;                 // Text
    double number = 0;                   // Number
    NumberForm form = NumberForm::Plain; // Number
    std::chrono::sys_days day{};         // Date

    friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

// A text cell; the empty text gives the empty cell.
SheetCell TextCell(std::u16string_view text);
SheetCell NumberCell(double value, NumberForm form);
SheetCell DateCell(std::chrono::sys_days day);

// The cells of the register's texts. A text that is not written the way its
// field holds a date or a number stays a text cell, exactly as typed; the
// empty text gives the empty cell.
//
// A date in the form the entry form gives (dd/mm/yyyy, ReadTidyDay) from
// 01/03/1900 on: before it the spreadsheet's count of days is not the
// calendar's.
SheetCell DateOrText(std::u16string_view text);
// An amount, a price or a power in Italian notation: an optional '-', the
// digits either plain or with a '.' before each group of three (1.234), then
// optionally ',' and decimals (1.234,50, 183,5, 1,789, 44). Its value is the
// program's own reading of it (AmountToDouble).
SheetCell AmountOrText(std::u16string_view text, NumberForm form);
// Kilometres: digits, plain or with a '.' before each group of three
// (120000, 120.000), optionally after a '-'. Its value is the program's
// reading of it (OdometerReading).
SheetCell KmOrText(std::u16string_view text);
