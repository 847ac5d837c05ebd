#include "ui/entry_columns.h"

#include "platform/record_text.h"
#include "platform/report_list_view.h"
#include "reports/fuel_figures.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace {

struct EntryColumn {
    const char* heading;
    ReportListView::Align align;
};

constexpr std::array<EntryColumn, 7> kEntryColumns = {{
    {"Data", ReportListView::Align::Center},
    {"Descrizione", ReportListView::Align::Left},
    {"Importo", ReportListView::Align::Center},
    {"Km", ReportListView::Align::Center},
    {"Euro/Litro", ReportListView::Align::Center},
    {"Km/Euro", ReportListView::Align::Center},
    {"Km/Litro", ReportListView::Align::Center},
}};

// Columns from this index on share one computed width; those before it take the stored widths.
constexpr int kFirstFuelColumn = 4;

int ColumnCountFor(int category) {
    switch (static_cast<Category>(category)) {
    case Category::Revisione:
    case Category::Manutenzione:
        return 4;
    case Category::Carburante:
        return 7;
    default:
        return 3;
    }
}

// Width the three fuel-only columns keep when the stored widths leave them
// no room: the widest of their headings plus some padding, so that headings
// and figures can still be read.
int MinimumFuelColumnWidth(const ReportListView& list) {
    const QFontMetrics metrics = list.horizontalHeader()->fontMetrics();
    int widest = 0;
    for (int c = kFirstFuelColumn; c < static_cast<int>(kEntryColumns.size()); ++c) {
        widest =
            std::max(widest, metrics.horizontalAdvance(QLatin1String(kEntryColumns[c].heading)));
    }
    constexpr int kPadding = 16;
    return widest + kPadding;
}

} // namespace

void BuildEntryColumns(ReportListView& list, int category, const std::array<int, 5>& widths) {
    // Deleting from the last column down keeps the remaining indices valid.
    for (int c = list.GetColumnCount() - 1; c >= 0; --c) {
        list.DeleteColumn(c);
    }
    // What the first four columns and a margin of 30 leave is split in three: 700 wide with widths
    // 100, 200, 100 and 70 gives 200 / 3 = 66 each.
    int fuelWidth = (list.ClientWidth() - widths[0] - widths[1] - widths[2] - widths[3] - 30) / 3;
    if (fuelWidth < 0) {
        fuelWidth = MinimumFuelColumnWidth(list);
    }
    const int count = ColumnCountFor(category);
    for (int c = 0; c < count; ++c) {
        const auto k = static_cast<std::size_t>(c);
        const int width = c < kFirstFuelColumn ? widths[k] : fuelWidth;
        list.InsertColumn(c, QLatin1String(kEntryColumns[k].heading), kEntryColumns[k].align,
                          width);
    }
}

std::vector<ReportListRow> EntryRows(const EntryArray& entries, bool fuel, int columns) {
    const std::size_t n = entries.size();
    const auto width =
        std::min(static_cast<std::size_t>(std::max(columns, 0)), kReportListSubItems);
    std::vector<ReportListRow> rows(n);
    const std::vector<std::optional<FuelFigures>> fuelFigures =
        fuel ? FuelFiguresByEntry(entries) : std::vector<std::optional<FuelFigures>>(n);
    for (std::size_t i = 0; i < n; ++i) {
        ReportListRow& texts = rows[i];
        for (std::size_t f = 0; f < CRecSx::kFieldCount && f < width; ++f) {
            texts[f] = entries[i].m_text[f];
        }
        if (fuelFigures[i]) {
            std::array<std::u16string, 2> figures = FuelFigureTexts(*fuelFigures[i]);
            for (std::size_t k = 0; k < figures.size() && CRecSx::kFieldCount + k < width; ++k) {
                texts[CRecSx::kFieldCount + k] = std::move(figures[k]);
            }
        }
    }
    return rows;
}

// An empty label marks a field the category does not use.
std::array<std::u16string, 5> EntryLabels(Category category) {
    switch (category) {
    case Category::Revisione:
    case Category::Manutenzione:
        return {u"Data", u"Descrizione", u"Importo", u"Km", u""};
    case Category::Carburante:
        return {u"Data", u"Descrizione", u"Importo", u"Km", u"Euro/Litro"};
    default:
        return {u"Data", u"Descrizione", u"Importo", u"", u""};
    }
}
