#pragma once

#include <QString>

#include <functional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// Paints a document's sheets on a printer or a PDF writer; false when the
// device cannot be painted on.
using SheetPainter = std::function<bool(QPagedPaintDevice&)>;

// Widens the margins the printer or the writer has to 15 mm wherever they
// are narrower: no printer's own margins bring the text nearer the edge.
void KeepLeastMargins(QPagedPaintDevice& device);

// Writes the document `name` as a PDF file on A4 sheets, whole or not at all
// (platform/output_file.h); throws GaragionaError naming the file when it
// cannot be written.
void WriteSheetsPdf(const QString& name, const SheetPainter& paint, const QString& path);

// The system print dialog (run by `runModal`), which also offers printing to
// a PDF file ("<name>.pdf" proposed), then the sheets on the printer chosen,
// or the PDF file written as WriteSheetsPdf writes it. Does nothing when the
// dialog is cancelled; throws GaragionaError when the printer cannot be used
// or the file cannot be written.
void PrintSheets(const QString& name, const SheetPainter& paint, QWidget* owner,
                 const std::function<int(QDialog&)>& runModal);
