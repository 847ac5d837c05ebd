#include "ui/summary_print.h"

#include "platform/output_file.h"
#include "records/garagiona_error.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// No printer's own margins bring the text nearer the edge of the sheet.
constexpr qreal kLeastMarginMm = 15;

// A line of a report: the label (padded with tabs in the box) and the figure.
struct SummaryRow {
    QString label;
    QString figure;
};

std::vector<SummaryRow> SplitRows(const std::u16string& text) {
    std::vector<SummaryRow> rows;
    const QStringList lines = QString::fromStdU16String(text).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            rows.push_back({line.trimmed(), {}});
        } else {
            rows.push_back({line.left(tab).trimmed(), line.mid(tab).trimmed()});
        }
    }
    while (!rows.empty() && rows.back().label.isEmpty() && rows.back().figure.isEmpty()) {
        rows.pop_back();
    }
    return rows;
}

// Widens the margins the printer or the writer has to the least ones
// wherever they are narrower.
void KeepLeastMargins(QPagedPaintDevice& device) {
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF least(
        std::max(margins.left(), kLeastMarginMm), std::max(margins.top(), kLeastMarginMm),
        std::max(margins.right(), kLeastMarginMm), std::max(margins.bottom(), kLeastMarginMm));
    if (least != margins) {
        device.setPageMargins(least, QPageLayout::Millimeter);
    }
}

// The page as the bytes of a PDF file on sheets of `layout`; `path` is the
// file they are meant for, named if they cannot be made.
QByteArray SummaryPdf(const SummaryPage& page, const QPageLayout& layout, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(layout);
    pdf.setTitle(QStringLiteral("GARAGIONA - ") + page.subject);
    pdf.setCreator(QStringLiteral("GARAGIONA"));
    if (!PaintSummaryPage(page, pdf)) {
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

bool PaintSummaryPage(const SummaryPage& page, QPagedPaintDevice& device) {
    KeepLeastMargins(device);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QRect area = painter.viewport();
    const std::vector<SummaryRow> rows = SplitRows(page.text);

    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSizeF(11);
    QFont heading = body;
    heading.setPointSizeF(16);
    heading.setBold(true);
    const int headingHeight = QFontMetrics(heading, &device).height();
    const QFontMetrics metrics(body, &device);
    const int line = metrics.height();

    int labelWidth = 0;
    int figureWidth = 0;
    for (const SummaryRow& row : rows) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.label));
        figureWidth = std::max(figureWidth, metrics.horizontalAdvance(row.figure));
    }
    // The figures end on one right edge, a gap after the longest label.
    const int figureRight = std::min(
        area.width(), labelWidth + metrics.horizontalAdvance(QStringLiteral("MMMM")) + figureWidth);

    // Every sheet: the heading (GARAGIONA, the subject and the date, a rule),
    // as many lines as fit and, on the last line of the sheet, "Pagina N di M".
    const int subjectBaseline = headingHeight + line + line / 2;
    const int rule = subjectBaseline + line / 2;
    const int firstBaseline = rule + line + line / 2;
    const int linesBottom = area.height() - 2 * line;
    const auto perSheet = static_cast<std::size_t>(
        std::max(1, (linesBottom - metrics.descent() - firstBaseline) / line + 1));
    const std::size_t sheets = std::max<std::size_t>(1, (rows.size() + perSheet - 1) / perSheet);

    for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        if (sheet > 0 && !device.newPage()) {
            return false;
        }
        painter.setFont(heading);
        painter.drawText(0, headingHeight, QStringLiteral("GARAGIONA"));
        painter.setFont(body);
        painter.drawText(0, subjectBaseline, page.subject);
        painter.drawText(QRect(0, subjectBaseline - metrics.ascent(), area.width(), line),
                         Qt::AlignRight, page.date);
        painter.drawLine(0, rule, area.width(), rule);

        int y = firstBaseline;
        const std::size_t end = std::min(rows.size(), (sheet + 1) * perSheet);
        for (std::size_t i = sheet * perSheet; i < end; ++i) {
            painter.drawText(0, y, rows[i].label);
            painter.drawText(QRect(0, y - metrics.ascent(), figureRight, line), Qt::AlignRight,
                             rows[i].figure);
            y += line;
        }
        painter.drawText(QRect(0, area.height() - line, area.width(), line), Qt::AlignHCenter,
                         QStringLiteral("Pagina %1 di %2").arg(sheet + 1).arg(sheets));
    }
    return painter.end();
}

void WriteSummaryPdf(const SummaryPage& page, const QString& path) {
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    WriteOutputFile(path, SummaryPdf(page, layout, path));
}

void PrintSummaryPage(const SummaryPage& page, QWidget* owner,
                      const std::function<int(QDialog&)>& runModal) {
    const QString name = QStringLiteral("GARAGIONA - ") + page.subject;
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
        WriteOutputFile(path, SummaryPdf(page, printer.pageLayout(), path));
        return;
    }
    if (!PaintSummaryPage(page, printer)) {
        throw GaragionaError("Impossibile stampare: la stampante scelta non risponde.",
                             ErrorIcon::Exclamation);
    }
}
