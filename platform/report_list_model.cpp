#include "platform/report_list_model.h"

#include "platform/record_text.h"

#include <algorithm>
#include <utility>

ReportListModel::ReportListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ReportListModel::rowCount(const QModelIndex& parent) const {
    // Qt asks for the top level with an invalid parent; a cell has no rows below it.
    return parent.isValid() ? 0 : RowCount();
}

int ReportListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
    // A valid index has no negative row or column, so the upper bounds are enough.
    if (!index.isValid() || index.row() >= RowCount() || index.column() >= ColumnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alignment(index.column()));
    case Qt::ForegroundRole:
        return m_textColor.isValid() ? QVariant(m_textColor) : QVariant();
    default:
        return {};
    }
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount())
        return {};
    if (role == Qt::DisplayRole)
        return Heading(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Alignment(section));
    return {};
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ReportListModel::InsertColumn(int index, const QString& heading, Qt::Alignment align) {
    // Clamped before the change is announced, as the views must hear the final place: with 3
    // columns, 9 becomes 3 and appends, -1 becomes 0.
    index = std::clamp(index, 0, ColumnCount());
    beginInsertColumns(QModelIndex(), index, index);
    m_columns.insert(m_columns.begin() + index, Column{heading, align | Qt::AlignVCenter});
    endInsertColumns();
}

bool ReportListModel::RemoveColumn(int index) {
    if (index < 0 || index >= ColumnCount())
        return false;
    beginRemoveColumns(QModelIndex(), index, index);
    m_columns.erase(m_columns.begin() + index);
    endRemoveColumns();
    return true;
}

QString ReportListModel::Heading(int column) const {
    return column >= 0 && column < ColumnCount() ? m_columns[column].heading : QString();
}

Qt::Alignment ReportListModel::Alignment(int column) const {
    return column >= 0 && column < ColumnCount() ? m_columns[column].align
                                                 : Qt::AlignLeft | Qt::AlignVCenter;
}

void ReportListModel::InsertRow(int row, const QString& text) {
    row = std::clamp(row, 0, RowCount());
    beginInsertRows(QModelIndex(), row, row);
    Row texts;
    texts[0] = QtText(text);
    m_rows.insert(m_rows.begin() + row, std::move(texts));
    endInsertRows();
}

bool ReportListModel::SetText(int row, int subItem, const QString& text) {
    if (row < 0 || row >= RowCount() || subItem < 0 || subItem >= kStoredSubItems)
        return false;
    m_rows[row][static_cast<std::size_t>(subItem)] = QtText(text);
    if (subItem < ColumnCount()) {
        const QModelIndex changed = index(row, subItem);
        Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
    }
    return true;
}

QString ReportListModel::Text(int row, int subItem) const {
    if (row < 0 || row >= RowCount() || subItem < 0 || subItem >= kStoredSubItems)
        return {};
    return RecordText(m_rows[row][static_cast<std::size_t>(subItem)]);
}

void ReportListModel::Clear() {
    SetRows({});
}

void ReportListModel::SetRows(std::vector<Row> rows) {
    // A reset costs one notice however many rows there are, but views drop their selection and
    // current cell.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ReportListModel::SetTextColor(const QColor& color) {
    m_textColor = color;
    // With no rows or no columns there is no last cell to name, and nothing to repaint.
    if (RowCount() > 0 && ColumnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(RowCount() - 1, ColumnCount() - 1),
                           {Qt::ForegroundRole});
}
