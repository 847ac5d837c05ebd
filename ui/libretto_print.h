#pragma once

#include "reports/vehicle_libretto.h"

#include <QString>

#include <functional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// "Libretto - <Targa> - <Tipo>": the heading's subject and the name of the
// document, and so of the file "Stampa su file" proposes.
QString LibrettoName(const Libretto& libretto);

// Paints the libretto (reports/vehicle_libretto.h) on a printer or a PDF
// writer: each part from a sheet of its own, onto more sheets when it does
// not fit on one (a table's heads again on each); every sheet has the
// heading (GARAGIONA, the name, `date`) and "Pagina N di M" at its foot, and
// margins of at least 15 mm. Black on white only. Returns false when the
// device cannot be painted on.
bool PaintLibretto(const Libretto& libretto, const QString& date, QPagedPaintDevice& device);

// Writes it as a PDF file, whole or not at all; throws GaragionaError naming
// the file when it cannot be written.
void WriteLibrettoPdf(const Libretto& libretto, const QString& date, const QString& path);

// Through the system print dialog (run by `runModal`), as
// ui/page_printing.h prints.
void PrintLibretto(const Libretto& libretto, const QString& date, QWidget* owner,
                   const std::function<int(QDialog&)>& runModal);
