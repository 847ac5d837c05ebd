#pragma once

#include <QString>

#include <ctime>
#include <string>
#include <string_view>

// What the summary box shows, ready for paper: a heading (GARAGIONA, the
// vehicle or "Scadenze", the date) and the summary's lines, their labels and
// figures in two columns. The window and --stampa make it; the printing
// (ui/summary_print.h) puts it on paper or in a PDF.
struct SummaryPage {
    QString subject; // "AB123CD - Fiat Panda" or "Scadenze"
    QString date;    // dd/mm/yyyy
    std::u16string text;
};

// "Targa - Tipo" of a vehicle, as the heading names it.
QString VehicleHeading(std::u16string_view plate, std::u16string_view type);
// The date of `now` on the local calendar, dd/mm/yyyy.
QString HeadingDate(std::time_t now);
