#include "ui/summary_print.h"

#include "records/garagiona_error.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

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

} // namespace

QString VehicleHeading(const std::u16string& plate, const std::u16string& type) {
    return QString::fromStdU16String(plate) + QStringLiteral(" - ") +
           QString::fromStdU16String(type);
}

QString HeadingDate(std::time_t now) {
    return QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("dd/MM/yyyy"));
}

bool PaintSummaryPage(const SummaryPage& page, QPagedPaintDevice& device) {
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

    painter.setFont(heading);
    const int headingHeight = QFontMetrics(heading, &device).height();
    painter.drawText(0, headingHeight, QStringLiteral("GARAGIONA"));
    painter.setFont(body);
    const QFontMetrics metrics(body, &device);
    const int line = metrics.height();
    int y = headingHeight + line + line / 2;
    painter.drawText(0, y, page.subject);
    painter.drawText(QRect(0, y - metrics.ascent(), area.width(), line), Qt::AlignRight, page.date);
    y += line / 2;
    painter.drawLine(0, y, area.width(), y);
    y += line + line / 2;

    int labelWidth = 0;
    int figureWidth = 0;
    for (const SummaryRow& row : rows) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.label));
        figureWidth = std::max(figureWidth, metrics.horizontalAdvance(row.figure));
    }
    // The figures end on one right edge, a gap after the longest label.
    const int figureRight = std::min(
        area.width(), labelWidth + metrics.horizontalAdvance(QStringLiteral("MMMM")) + figureWidth);
    for (const SummaryRow& row : rows) {
        if (y > area.height()) {
            device.newPage();
            y = line;
        }
        painter.drawText(0, y, row.label);
        painter.drawText(QRect(0, y - metrics.ascent(), figureRight, line), Qt::AlignRight,
                         row.figure);
        y += line;
    }
    return painter.end();
}

void WriteSummaryPdf(const SummaryPage& page, const QString& path) {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("GARAGIONA - ") + page.subject);
    pdf.setCreator(QStringLiteral("GARAGIONA"));
    if (!PaintSummaryPage(page, pdf)) {
        throw GaragionaError(
            QStringLiteral("Impossibile scrivere il file %1.").arg(path).toStdString());
    }
}

void PrintSummaryPage(const SummaryPage& page, QWidget* owner,
                      const std::function<int(QDialog&)>& runModal) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("GARAGIONA - ") + page.subject);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("GARAGIONA: stampa"));
    if (runModal(dialog) != QDialog::Accepted) {
        return;
    }
    if (!PaintSummaryPage(page, printer)) {
        throw GaragionaError("Impossibile stampare: la stampante scelta non risponde.",
                             ErrorIcon::Exclamation);
    }
}
