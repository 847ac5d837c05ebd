// The entry list: its columns by category, its rows with the computed fuel
// figures, the category buttons and the click that records the entry row.

#include "app/garagiona_dlg.h"
#include "platform/progress_shown.h"
#include "platform/report_list_view.h"
#include "reports/fuel_figures.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QProgressBar>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Headings are narrow literals later wrapped in QLatin1String, so they must stay within Latin-1.
struct EntryColumn {
    const char* heading;
    ReportListView::Align align;
};

// Order matters twice: each category shows a prefix of this table, and EntryRows fills cells by
// position, the stored texts first and the computed figures after them.
constexpr std::array<EntryColumn, 7> kEntryColumns = {{
    {"Data", ReportListView::Align::Center},
    {"Descrizione", ReportListView::Align::Left},
    {"Importo", ReportListView::Align::Center},
    {"Km", ReportListView::Align::Center},
    {"Euro/Litro", ReportListView::Align::Center},
    {"Km/Euro", ReportListView::Align::Center},
    {"Km/Litro", ReportListView::Align::Center},
}};

// Columns before this index take their width from m_colWidths; from here on they share what is
// left of the list's width.
constexpr int kFirstFuelColumn = 4;

// The result is a prefix length of kEntryColumns: 4 stops after Km, 7 takes the whole table. A
// number that matches no listed category gets the three common columns.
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

// The texts of every row, cut to the columns the list has.
std::vector<std::vector<QString>> EntryRows(const EntryArray& entries, bool fuel, int columns) {
    const std::size_t n = entries.size();
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned width.
    const auto width = static_cast<std::size_t>(std::max(columns, 0));
    std::vector<std::vector<QString>> rows;
    rows.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<QString> row;
        row.reserve(width);
        for (std::size_t f = 0; f < CRecSx::kFieldCount && f < width; ++f) {
            row.push_back(QString::fromStdU16String(entries[i]->m_text[f]));
        }
        // Figures start right after the stored texts: with five texts and width 7, only k = 0 and
        // 1 fit, under Km/Euro and Km/Litro. A row without figures stays shorter than the column
        // count.
        if (fuel && HasFuelFigures(i, n)) {
            const auto figures = FuelFigureTexts(ComputeFuelFigures(entries, i));
            for (std::size_t k = 0; k < figures.size() && CRecSx::kFieldCount + k < width; ++k) {
                row.push_back(QString::fromStdU16String(figures[k]));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

// Must run before FillEntryList when the category changes, because the rows are cut to the number
// of columns found in the list.
void CGARAGIONADlg::BuildEntryColumns() {
    ReadBackBoundValues();
    // Going from the last column down keeps the remaining indexes valid while columns disappear.
    for (int c = m_entryList->GetColumnCount() - 1; c >= 0; --c) {
        m_entryList->DeleteColumn(c);
    }
    m_entryColumnCount = 0;

    // Example: a client width of 800 with stored widths 100, 200, 100 and 70 leaves 800 - 470 - 30
    // = 300, so 100 for each fuel column.
    int fuelWidth = (m_entryList->ClientWidth() - m_colWidths[0] - m_colWidths[1] - m_colWidths[2] -
                     m_colWidths[3] - 30) /
                    3;
    if (fuelWidth < 0) {
        fuelWidth = MinimumFuelColumnWidth(*m_entryList);
    }
    const int count = ColumnCountFor(m_category);
    for (int c = 0; c < count; ++c) {
        const int width =
            c < kFirstFuelColumn ? m_colWidths[static_cast<std::size_t>(c)] : fuelWidth;
        m_entryList->InsertColumn(c,
                                  QLatin1String(kEntryColumns[static_cast<std::size_t>(c)].heading),
                                  kEntryColumns[static_cast<std::size_t>(c)].align, width);
        ++m_entryColumnCount;
    }
}

// A vehicle index out of range leaves the list as it was. A vehicle with an empty Tipo, or a
// category out of range, leaves it emptied, with title and summary untouched.
void CGARAGIONADlg::FillEntryList() {
    ReadBackBoundValues();
    if (m_selVehicle < 0 || m_selVehicle >= static_cast<int>(m_vehicles.size())) {
        return;
    }
    m_entryList->DeleteAllItems();
    const CRecDx& vehicle = *m_vehicles[static_cast<std::size_t>(m_selVehicle)];
    if (vehicle.m_text[CRecDx::Tipo].empty()) {
        return;
    }
    if (m_category < 0 || m_category >= kCategoryCount) {
        return;
    }
    // A named local, so it lasts until the function returns and covers the title, summary and
    // selection steps too.
    const ProgressShown progress(*m_progress);
    const EntryArray& entries = vehicle.Entries(static_cast<Category>(m_category));
    const bool fuel = static_cast<Category>(m_category) == Category::Carburante;
    const int n = static_cast<int>(entries.size());
    m_entryList->SetAllItems(EntryRows(entries, fuel, m_entryList->GetColumnCount()));
    // Stepping row by row would end at the same place: the bar stops at its maximum.
    if (n > 0) {
        // With 250 entries and a maximum of 100 the bar gets 100; with 40 entries it gets 40.
        m_progress->setValue(std::min(n, m_progress->maximum()));
    }

    setWindowTitle(QStringLiteral("GARAGIONA: ") +
                   QString::fromStdU16String(vehicle.m_text[CRecDx::Targa]) +
                   QStringLiteral(" - ") + QString::fromStdU16String(vehicle.m_text[CRecDx::Tipo]));
    BuildExpenseSummary();

    // The last row is selected in the list only; m_selEntry is not changed here.
    if (m_entryList->GetItemCount() > 0) {
        const int last = m_entryList->GetItemCount() - 1;
        m_entryList->EnsureVisible(last);
        m_entryList->SetItemState(last, ReportListView::Selected | ReportListView::Focused);
        m_entryList->SetSelectionMark(last);
    }
}

void CGARAGIONADlg::OnCategoryClicked() {
    BuildEntryColumns();
    FillEntryList();
    SelectVehicleRow(m_selVehicle);
}

// With rows 2 and 5 selected, m_selEntry becomes 5. With none selected it keeps its former value,
// and anything below -1 is raised to -1, the value for no entry. OnEntryListDblClk relies on this
// index, so the Enter key calls this method first.
void CGARAGIONADlg::OnEntryListClick() {
    int last = -1;
    for (int row = m_entryList->GetNextSelectedItem(-1); row >= 0;
         row = m_entryList->GetNextSelectedItem(row)) {
        last = row;
    }
    if (last >= 0) {
        m_selEntry = last;
    }
    m_selEntry = std::max(m_selEntry, -1);
}
