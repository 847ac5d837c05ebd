#pragma once

#include <QString>

#include <ctime>
#include <functional>
#include <string>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// What the summary box shows, ready for paper: a heading (GARAGIONA, the
// vehicle or "Scadenze", the date) and the summary's lines, their labels and
// figures in two columns.
struct SummaryPage {
    QString subject; // "AB123CD - Fiat Panda" or "Scadenze"
    QString date;    // dd/mm/yyyy
    std::u16string text;
};

// "Targa - Tipo" of a vehicle, as the heading names it.
QString VehicleHeading(const std::u16string& plate, const std::u16string& type);
// The date of `now` on the local calendar, dd/mm/yyyy.
QString HeadingDate(std::time_t now);

// Paints the page on a printer or a PDF writer, onto more sheets when the
// lines do not fit on one. Returns false when the device cannot be painted on.
bool PaintSummaryPage(const SummaryPage& page, QPagedPaintDevice& device);

// Writes the page as a PDF file; throws GaragionaError with the message for
// the user when the file cannot be written.
void WriteSummaryPdf(const SummaryPage& page, const QString& path);

// The system print dialog (run by `runModal`), which also offers printing to
// a PDF file, then the page on the printer chosen. Does nothing when the
// dialog is cancelled; throws GaragionaError when the printer cannot be used.
void PrintSummaryPage(const SummaryPage& page, QWidget* owner,
                      const std::function<int(QDialog&)>& runModal);
