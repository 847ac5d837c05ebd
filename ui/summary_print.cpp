#include "ui/summary_print.h"

#include "ui/page_printing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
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
    WriteSheetsPdf(
        QStringLiteral("GARAGIONA - ") + page.subject,
        [&page](QPagedPaintDevice& device) { return PaintSummaryPage(page, device); }, path);
}

void PrintSummaryPage(const SummaryPage& page, QWidget* owner,
                      const std::function<int(QDialog&)>& runModal) {
    PrintSheets(
        QStringLiteral("GARAGIONA - ") + page.subject,
        [&page](QPagedPaintDevice& device) { return PaintSummaryPage(page, device); }, owner,
        runModal);
}
