#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include "platform/report_list_row.h"

#include <vector>

// The rows of a ReportListView: plain texts by row and sub-item, column
// headings and alignments, one text colour for the whole list. Sub-item k of a
// row is shown in column k; a row keeps texts for sub-items that have no column
// (yet), as a list view does, but only existing columns show them.
//
// A row keeps its seven texts as UTF-16 strings; Qt's strings are made only
// for the rows the view draws.
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Sub-items a row holds, whether or not a column shows them.
    static constexpr int kStoredSubItems = static_cast<int>(kReportListSubItems);
    using Row = ReportListRow;

    explicit ReportListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Columns. `index` must be in 0..ColumnCount() for insertion.
    void InsertColumn(int index, const QString& heading, Qt::Alignment align);
    bool RemoveColumn(int index);
    QString Heading(int column) const;
    Qt::Alignment Alignment(int column) const;

    // Rows. `row` must be in 0..RowCount() for insertion.
    void InsertRow(int row, const QString& text);
    bool SetText(int row, int subItem, const QString& text);
    QString Text(int row, int subItem) const;
    void Clear();
    void SetRows(std::vector<Row> rows);
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }

    // An invalid colour leaves the view's palette colour.
    void SetTextColor(const QColor& color);
    QColor TextColor() const { return m_textColor; }

private:
    struct Column {
        QString heading;
        Qt::Alignment align;
    };

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    QColor m_textColor;
};
