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
QString VehicleHeading(std::u16string_view plate, std::u16string_view type);
// The date of `now` on the local calendar, dd/mm/yyyy.
QString HeadingDate(std::time_t now);

// Paints the page on a printer or a PDF writer, onto more sheets when the
// lines do not fit on one; every sheet has the heading and "Pagina N di M" at
// its foot, and margins of at least 15 mm (narrower ones of the device are
// widened). Returns false when the device cannot be painted on.
bool PaintSummaryPage(const SummaryPage& page, QPagedPaintDevice& device);

// Writes the page as a PDF file, whole or not at all (platform/output_file.h);
// throws GaragionaError naming the file when it cannot be written.
void WriteSummaryPdf(const SummaryPage& page, const QString& path);

// The system print dialog (run by `runModal`), which also offers printing to
// a PDF file ("GARAGIONA - <subject>.pdf" proposed), then the page on the
// printer chosen, or the PDF file written as WriteSummaryPdf writes it. Does
// nothing when the dialog is cancelled; throws GaragionaError when the
// printer cannot be used or the file cannot be written.
void PrintSummaryPage(const SummaryPage& page, QWidget* owner,
                      const std::function<int(QDialog&)>& runModal);
