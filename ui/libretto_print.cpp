#include "ui/libretto_print.h"

#include "ui/page_printing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// One line of a sheet: a part's title (two lines high), a fact (label and
// value), the heads of its table, a row of it, the empty line before the
// notes, a note.
struct SheetLine {
    enum class Kind { Title, Fact, Heads, Row, Gap, Note };
    Kind kind;
    std::size_t part;
    std::size_t index; // the fact, row or note
};

struct Fonts {
    QFont heading;
    QFont title;
    QFont body;
    QFont bold;
};

Fonts MakeFonts() {
    Fonts fonts{QFont(QStringLiteral("DejaVu Sans")), {}, {}, {}};
    fonts.body = fonts.heading;
    fonts.body.setPointSizeF(10);
    fonts.bold = fonts.body;
    fonts.bold.setBold(true);
    fonts.title = fonts.bold;
    fonts.title.setPointSizeF(13);
    fonts.heading.setPointSizeF(16);
    fonts.heading.setBold(true);
    return fonts;
}

// The columns of a table: where each starts and how wide it is, in a font
// small enough for the table to fit the width of the sheet.
struct TableLayout {
    QFont body;
    QFont bold;
    std::vector<int> left;
    std::vector<int> width;
};

bool LeftAligned(const LibrettoTable& table, std::size_t column) {
    return column == 0 || table.heads[column] == u"Descrizione";
}

TableLayout LayOut(const LibrettoTable& table, const Fonts& fonts, int areaWidth,
                   QPaintDevice& device) {
    TableLayout layout{fonts.body, fonts.bold, {}, {}};
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QFontMetrics body(layout.body, &device);
        const QFontMetrics bold(layout.bold, &device);
        const int gap = body.horizontalAdvance(QStringLiteral("MM"));
        layout.width.assign(table.heads.size(), 0);
        for (std::size_t c = 0; c < table.heads.size(); ++c) {
            layout.width[c] = bold.horizontalAdvance(Text(table.heads[c]));
            for (const auto& row : table.rows) {
                if (c < row.size()) {
                    layout.width[c] =
                        std::max({layout.width[c], body.horizontalAdvance(Text(row[c])),
                                  bold.horizontalAdvance(Text(row[c]))});
                }
            }
        }
        layout.left.assign(table.heads.size(), 0);
        int x = 0;
        for (std::size_t c = 0; c < table.heads.size(); ++c) {
            layout.left[c] = x;
            x += layout.width[c] + gap;
        }
        const int needed = x - gap;
        if (needed <= areaWidth) {
            break;
        }
        const qreal size = layout.body.pointSizeF() * areaWidth / needed * 0.98;
        layout.body.setPointSizeF(size);
        layout.bold.setPointSizeF(size);
    }
    return layout;
}

class LibrettoPainter {
public:
    LibrettoPainter(const Libretto& libretto, const QString& date, QPagedPaintDevice& device)
        : m_libretto(libretto), m_date(date), m_device(device), m_fonts(MakeFonts()) {}

    bool Paint() {
        KeepLeastMargins(m_device);
        QPainter painter;
        if (!painter.begin(&m_device)) {
            return false;
        }
        m_area = painter.viewport();
        const QFontMetrics metrics(m_fonts.body, &m_device);
        m_line = metrics.height();
        m_headingHeight = QFontMetrics(m_fonts.heading, &m_device).height();
        for (const LibrettoPart& part : m_libretto.parts) {
            m_tables.push_back(LayOut(part.table, m_fonts, m_area.width(), m_device));
        }
        const std::vector<std::vector<SheetLine>> sheets = Sheets();
        for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
            if (sheet > 0 && !m_device.newPage()) {
                return false;
            }
            PaintSheet(painter, sheets[sheet], sheet, sheets.size());
        }
        return painter.end();
    }

private:
    int SubjectBaseline() const { return m_headingHeight + m_line + m_line / 2; }
    int Rule() const { return SubjectBaseline() + m_line / 2; }
    int FirstBaseline() const { return Rule() + m_line + m_line / 2; }
    int LinesBottom() const { return m_area.height() - 2 * m_line; }

    static int Height(SheetLine::Kind kind) { return kind == SheetLine::Kind::Title ? 2 : 1; }

    // Each part from a new sheet; a table going on to the next sheet has its
    // heads again there.
    std::vector<std::vector<SheetLine>> Sheets() const {
        const int room = std::max(3, (LinesBottom() - FirstBaseline()) / m_line + 1);
        std::vector<std::vector<SheetLine>> sheets;
        for (std::size_t p = 0; p < m_libretto.parts.size(); ++p) {
            const LibrettoPart& part = m_libretto.parts[p];
            std::vector<SheetLine> lines{{SheetLine::Kind::Title, p, 0}};
            for (std::size_t i = 0; i < part.facts.size(); ++i) {
                lines.push_back({SheetLine::Kind::Fact, p, i});
            }
            if (!part.table.heads.empty()) {
                lines.push_back({SheetLine::Kind::Heads, p, 0});
                for (std::size_t i = 0; i < part.table.rows.size(); ++i) {
                    lines.push_back({SheetLine::Kind::Row, p, i});
                }
            }
            if (!part.notes.empty() && lines.size() > 1) {
                lines.push_back({SheetLine::Kind::Gap, p, 0});
            }
            for (std::size_t i = 0; i < part.notes.size(); ++i) {
                lines.push_back({SheetLine::Kind::Note, p, i});
            }
            sheets.emplace_back();
            int used = 0;
            for (const SheetLine& line : lines) {
                if (used + Height(line.kind) > room) {
                    sheets.emplace_back();
                    used = 0;
                    if (line.kind == SheetLine::Kind::Row) {
                        sheets.back().push_back({SheetLine::Kind::Heads, p, 0});
                        used = 1;
                    }
                }
                sheets.back().push_back(line);
                used += Height(line.kind);
            }
        }
        return sheets;
    }

    void PaintSheet(QPainter& painter, const std::vector<SheetLine>& lines, std::size_t sheet,
                    std::size_t sheets) {
        const QFontMetrics metrics(m_fonts.body, &m_device);
        painter.setPen(Qt::black);
        painter.setFont(m_fonts.heading);
        painter.drawText(0, m_headingHeight, QStringLiteral("GARAGIONA"));
        painter.setFont(m_fonts.body);
        painter.drawText(0, SubjectBaseline(), LibrettoName(m_libretto));
        painter.drawText(QRect(0, SubjectBaseline() - metrics.ascent(), m_area.width(), m_line),
                         Qt::AlignRight, m_date);
        painter.drawLine(0, Rule(), m_area.width(), Rule());
        int y = FirstBaseline();
        for (const SheetLine& line : lines) {
            PaintLine(painter, line, y);
            y += Height(line.kind) * m_line;
        }
        painter.setFont(m_fonts.body);
        painter.drawText(QRect(0, m_area.height() - m_line, m_area.width(), m_line),
                         Qt::AlignHCenter,
                         QStringLiteral("Pagina %1 di %2").arg(sheet + 1).arg(sheets));
    }

    void PaintLine(QPainter& painter, const SheetLine& line, int y) {
        const LibrettoPart& part = m_libretto.parts[line.part];
        switch (line.kind) {
        case SheetLine::Kind::Title:
            painter.setFont(m_fonts.title);
            painter.drawText(0, y, Text(part.title));
            return;
        case SheetLine::Kind::Fact: {
            int labels = 0;
            const QFontMetrics bold(m_fonts.bold, &m_device);
            for (const auto& fact : part.facts) {
                labels = std::max(labels, bold.horizontalAdvance(Text(fact[0])));
            }
            painter.setFont(m_fonts.bold);
            painter.drawText(0, y, Text(part.facts[line.index][0]));
            painter.setFont(m_fonts.body);
            painter.drawText(labels + bold.horizontalAdvance(QStringLiteral("MMM")), y,
                             Text(part.facts[line.index][1]));
            return;
        }
        case SheetLine::Kind::Heads:
            PaintCells(painter, line.part, part.table.heads, true, y);
            painter.drawLine(0, y + m_line / 4, m_area.width(), y + m_line / 4);
            return;
        case SheetLine::Kind::Row: {
            const auto& row = part.table.rows[line.index];
            PaintCells(painter, line.part, row, !row.empty() && row[0] == u"Totale", y);
            return;
        }
        case SheetLine::Kind::Gap:
            return;
        case SheetLine::Kind::Note:
            painter.setFont(m_fonts.body);
            painter.drawText(0, y, Text(part.notes[line.index]));
            return;
        }
    }

    void PaintCells(QPainter& painter, std::size_t p, const std::vector<std::u16string>& cells,
                    bool bold, int y) {
        const TableLayout& layout = m_tables[p];
        const LibrettoTable& table = m_libretto.parts[p].table;
        painter.setFont(bold ? layout.bold : layout.body);
        const QFontMetrics metrics(painter.font(), &m_device);
        for (std::size_t c = 0; c < cells.size() && c < layout.left.size(); ++c) {
            const QRect cell(layout.left[c], y - metrics.ascent(), layout.width[c], m_line);
            painter.drawText(cell, LeftAligned(table, c) ? Qt::AlignLeft : Qt::AlignRight,
                             Text(cells[c]));
        }
    }

    const Libretto& m_libretto;
    const QString& m_date;
    QPagedPaintDevice& m_device;
    Fonts m_fonts;
    QRect m_area;
    int m_line = 0;
    int m_headingHeight = 0;
    std::vector<TableLayout> m_tables;
};

} // namespace

QString LibrettoName(const Libretto& libretto) {
    return QStringLiteral("Libretto - ") + Text(libretto.plate) + QStringLiteral(" - ") +
           Text(libretto.type);
}

bool PaintLibretto(const Libretto& libretto, const QString& date, QPagedPaintDevice& device) {
    return LibrettoPainter(libretto, date, device).Paint();
}

void WriteLibrettoPdf(const Libretto& libretto, const QString& date, const QString& path) {
    WriteSheetsPdf(
        LibrettoName(libretto),
        [&](QPagedPaintDevice& device) { return PaintLibretto(libretto, date, device); }, path);
}

void PrintLibretto(const Libretto& libretto, const QString& date, QWidget* owner,
                   const std::function<int(QDialog&)>& runModal) {
    PrintSheets(
        LibrettoName(libretto),
        [&](QPagedPaintDevice& device) { return PaintLibretto(libretto, date, device); }, owner,
        runModal);
}
