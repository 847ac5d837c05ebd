#pragma once

#include "platform/summary_page.h"

#include <QString>

#include <functional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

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
