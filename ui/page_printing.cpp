#include "ui/page_printing.h"

#include "platform/output_file.h"
#include "records/garagiona_error.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr qreal kLeastMarginMm = 15;

// The sheets as the bytes of a PDF file on sheets of `layout`; `path` is the
// file they are meant for, named if they cannot be made.
QByteArray SheetsPdf(const QString& name, const SheetPainter& paint, const QPageLayout& layout,
                     const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(layout);
    pdf.setTitle(name);
    pdf.setCreator(QStringLiteral("GARAGIONA"));
    if (!paint(pdf)) {
        throw GaragionaError(
            QStringLiteral("Impossibile scrivere il file %1.").arg(path).toStdString());
    }
    return bytes;
}

// The file "Stampa su file" offers: the document's whole name and ".pdf", in
// the folder Qt's dialog chose. Left to itself, the dialog takes what follows
// the last dot of the name for an ending and drops it, so that
// "Fiat Punto 1.4 GPL" would give "... Fiat Punto 1.pdf" (or only the folder,
// off X11).
void ProposeFileName(QPrintDialog& dialog, const QString& name) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (field == nullptr) {
        return;
    }
    const QString shown = field->text();
    const QString folder = shown.isEmpty() ? QDir::homePath() : QFileInfo(shown).absolutePath();
    QString fileName = name;
    fileName.replace(QLatin1Char('/'), QLatin1Char('-')); // a Tipo such as "500/L"
    field->setText(QDir(folder).filePath(fileName + QStringLiteral(".pdf")));
}

} // namespace

void KeepLeastMargins(QPagedPaintDevice& device) {
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF least(
        std::max(margins.left(), kLeastMarginMm), std::max(margins.top(), kLeastMarginMm),
        std::max(margins.right(), kLeastMarginMm), std::max(margins.bottom(), kLeastMarginMm));
    if (least != margins) {
        device.setPageMargins(least, QPageLayout::Millimeter);
    }
}

void WriteSheetsPdf(const QString& name, const SheetPainter& paint, const QString& path) {
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    WriteOutputFile(path, SheetsPdf(name, paint, layout, path));
}

void PrintSheets(const QString& name, const SheetPainter& paint, QWidget* owner,
                 const std::function<int(QDialog&)>& runModal) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("GARAGIONA: stampa"));
    ProposeFileName(dialog, name);
    if (runModal(dialog) != QDialog::Accepted) {
        return;
    }
    // "Stampa su file": the PDF is made in memory and saved as every other
    // file the program writes, whole or not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString path = printer.outputFileName();
        WriteOutputFile(path, SheetsPdf(name, paint, printer.pageLayout(), path));
        return;
    }
    if (!paint(printer)) {
        throw GaragionaError("Impossibile stampare: la stampante scelta non risponde.",
                             ErrorIcon::Exclamation);
    }
}
