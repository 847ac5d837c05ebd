#include "platform/report_list_view.h"

#include "platform/record_text.h"
#include "platform/report_list_model.h"

#include <QAccessible>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Space above and below the text of a row, in pixels.
constexpr int kRowPadding = 2;

Qt::Alignment ToQt(ReportListView::Align align) {
    return align == ReportListView::Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The keys the lists handle themselves; the view's own handling of them
// (copying the current cell, editing) must not run as well, and Enter must
// not go on to the window as a key of its own. Every other key goes on to the
// window when the view has no use for it.
bool IsWindowKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Delete || key == Qt::Key_Insert || key == Qt::Key_Return ||
        key == Qt::Key_Enter)
        return true;
    // Copy and paste of an entry.
    return (event.modifiers() & Qt::ControlModifier) && (key == Qt::Key_C || key == Qt::Key_V);
}

} // namespace

ReportListView::ReportListView(QWidget* parent)
    : QTableView(parent), m_model(new ReportListModel(this)) {
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(false);
    columns->setSectionsClickable(false);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(0);

    UpdateRowHeight();
}

ReportListView::~ReportListView() = default;

int ReportListView::InsertColumn(int index, const QString& heading, Align align, int width) {
    if (index < 0 || index > GetColumnCount())
        index = GetColumnCount();
    m_model->InsertColumn(index, heading, ToQt(align));
    horizontalHeader()->resizeSection(index, std::max(0, width));
    return index;
}

bool ReportListView::DeleteColumn(int index) {
    return m_model->RemoveColumn(index);
}

int ReportListView::GetColumnCount() const {
    return m_model->ColumnCount();
}

int ReportListView::GetColumnWidth(int index) const {
    return index >= 0 && index < GetColumnCount() ? columnWidth(index) : 0;
}

QString ReportListView::GetColumnHeading(int index) const {
    return m_model->Heading(index);
}

ReportListView::Align ReportListView::GetColumnAlign(int index) const {
    return m_model->Alignment(index) & Qt::AlignHCenter ? Align::Center : Align::Left;
}

int ReportListView::InsertItem(int row, const QString& text) {
    row = std::clamp(row, 0, GetItemCount());
    m_model->InsertRow(row, text);
    return row;
}

bool ReportListView::SetItemText(int row, int subItem, const QString& text) {
    return m_model->SetText(row, subItem, text);
}

QString ReportListView::GetItemText(int row, int subItem) const {
    return m_model->Text(row, subItem);
}

void ReportListView::DeleteAllItems() {
    m_model->Clear();
    m_selectionMark = -1;
}

int ReportListView::GetItemCount() const {
    return m_model->RowCount();
}

void ReportListView::SetAllItems(std::vector<ReportListRow> rows) {
    m_model->SetRows(std::move(rows));
    m_selectionMark = -1;
}

void ReportListView::SetAllItems(const std::vector<std::vector<QString>>& rows) {
    std::vector<ReportListRow> texts(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t k = 0; k < rows[r].size() && k < kReportListSubItems; ++k) {
            texts[r][k] = QtText(rows[r][k]);
        }
    }
    SetAllItems(std::move(texts));
}

int ReportListView::GetNextSelectedItem(int after) const {
    const int first = std::max(after + 1, 0);
    int next = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.bottom() < first)
            continue;
        const int candidate = std::max(range.top(), first);
        if (next < 0 || candidate < next)
            next = candidate;
    }
    return next < GetItemCount() ? next : -1;
}

int ReportListView::GetTopIndex() const {
    if (GetItemCount() == 0)
        return 0;
    SyncGeometry();
    // Rows scroll one at a time and the scroll bar's value is the first row
    // shown whole. (Scrolled to the very end, the view aligns the last row
    // with the bottom edge, and the row above the top one may peek in, cut.)
    return std::clamp(verticalScrollBar()->value(), 0, GetItemCount() - 1);
}

int ReportListView::GetCountPerPage() const {
    SyncGeometry();
    return viewport()->height() / RowHeight();
}

void ReportListView::EnsureVisible(int row) {
    if (row < 0 || row >= GetItemCount())
        return;
    SyncGeometry();
    QScrollBar* bar = verticalScrollBar();
    const int page = std::max(1, GetCountPerPage());
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + page)
        bar->setValue(row - page + 1);
}

void ReportListView::SetItemState(int row, int states) {
    const int rows = GetItemCount();
    if (rows == 0 || row < -1 || row >= rows)
        return;
    if (states & Selected && GetColumnCount() > 0) {
        const int first = row < 0 ? 0 : row;
        const int last = row < 0 ? rows - 1 : row;
        const QItemSelection selection(m_model->index(first, 0),
                                       m_model->index(last, GetColumnCount() - 1));
        selectionModel()->select(selection, QItemSelectionModel::Select);
    }
    if (states & Focused && row >= 0)
        selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void ReportListView::SetSelectionMark(int row) {
    m_selectionMark = row;
}

int ReportListView::GetSelectionMark() const {
    return m_selectionMark;
}

int ReportListView::ClientWidth() const {
    // Without rows there is no vertical scroll bar to make room for, and the
    // row headers are hidden: the rows' area is as wide as the view's inside.
    // Fitting the view to find that out would measure every heading first,
    // in a bold font of their own that the window may not show at all.
    if (GetItemCount() == 0 && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
        verticalHeader()->isHidden()) {
        return contentsRect().width();
    }
    SyncGeometry();
    return viewport()->width();
}

void ReportListView::SetTextColor(const QColor& color) {
    m_model->SetTextColor(color);
}

QColor ReportListView::GetTextColor() const {
    const QColor color = m_model->TextColor();
    return color.isValid() ? color : palette().color(QPalette::Text);
}

void ReportListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex pressed = indexAt(event->position().toPoint());
    const bool plainLeft = event->button() == Qt::LeftButton &&
                           !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    const bool wasSelected = pressed.isValid() && selectionModel()->isSelected(pressed);
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A plain press on a row that is already selected, or below the last row:
    // the view changes the selection only when the button is released (to
    // allow dragging, which this list does not do). The handlers read the
    // selection now, so make it what the release will make it.
    if (plainLeft && !pressed.isValid())
        selectionModel()->clearSelection();
    else if (plainLeft && wasSelected)
        selectionModel()->select(pressed,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (pressed.isValid() && !(event->modifiers() & Qt::ShiftModifier))
        m_selectionMark = pressed.row();
    Q_EMIT itemClicked();
}

void ReportListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT itemDoubleClicked();
}

// Home and End go to the first and the last row, as in a list; a table would
// go to the first and the last column of the row.
QModelIndex ReportListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveHome || action == MoveEnd) {
        modifiers |= Qt::ControlModifier;
    }
    return QTableView::moveCursor(action, modifiers);
}

void ReportListView::keyPressEvent(QKeyEvent* event) {
    Q_EMIT keyDown(event->key(), event->modifiers());
    if (IsWindowKey(*event)) {
        event->accept();
        return;
    }
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (currentIndex() != before) {
            Q_EMIT keyMoved();
        }
        break;
    default:
        break;
    }
}

void ReportListView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateRowHeight();
}

void ReportListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles) {
    // The base class works out where the changed cell is, which costs a pass
    // over every row after each insertion; a repaint of the rows on screen is
    // all a change of text needs.
    if (QAccessible::isActive())
        QTableView::dataChanged(topLeft, bottomRight, roles);
    else
        viewport()->update();
}

void ReportListView::initViewItemOption(QStyleOptionViewItem* option) const {
    QTableView::initViewItemOption(option);
    if (hasFocus()) {
        return;
    }
    // Without State_Active the style paints the selection from the palette's
    // inactive group.
    option->state &= ~QStyle::State_Active;
    QPalette& colors = option->palette;
    if (colors.color(QPalette::Inactive, QPalette::Highlight) ==
        colors.color(QPalette::Active, QPalette::Highlight)) {
        colors.setColor(QPalette::Inactive, QPalette::Highlight,
                        colors.color(QPalette::Active, QPalette::Midlight));
        colors.setColor(QPalette::Inactive, QPalette::HighlightedText,
                        colors.color(QPalette::Active, QPalette::Text));
    }
}

void ReportListView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void ReportListView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void ReportListView::showEvent(QShowEvent* event) {
    if (m_geometryStale) {
        m_geometryStale = false;
        QTableView::updateGeometries();
    }
    QTableView::showEvent(event);
}

void ReportListView::updateGeometries() {
    if (!isVisible()) {
        m_geometryStale = true;
        return;
    }
    QTableView::updateGeometries();
}

void ReportListView::UpdateRowHeight() {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * kRowPadding);
}

int ReportListView::RowHeight() const {
    return std::max(1, verticalHeader()->defaultSectionSize());
}

void ReportListView::SyncGeometry() const {
    // Rows inserted since the last layout have not reached the scroll bars
    // yet, and a view not shown yet has not laid out its viewport: the view
    // does both only when it next gets to its event loop or is shown. The
    // window measures its lists right after filling them, so lay out now. The
    // first pass sets the scroll ranges, the second places the scroll bars and
    // the viewport for them. Neither changes what the view holds.
    auto* self = const_cast<ReportListView*>(this);
    self->m_geometryStale = false;
    self->QTableView::updateGeometries();
    self->QTableView::updateGeometries();
}
