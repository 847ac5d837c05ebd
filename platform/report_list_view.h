#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTableView>

#include "platform/report_list_row.h"

#include <vector>

class ReportListModel;

// A report-style list view: rows of texts under column headings, full-row
// selection, grid lines, several selected rows. Rows live in a plain model of
// strings, so thousands of rows fill fast. Row and column indices follow the
// list-view conventions the window code is written against: -1 means "none"
// or, for SetItemState, "every row".
class ReportListView : public QTableView {
    Q_OBJECT
public:
    enum class Align { Left, Center };
    enum State { Selected = 1, Focused = 2 };

    explicit ReportListView(QWidget* parent = nullptr);
    ~ReportListView() override;

    // Columns
    int InsertColumn(int index, const QString& heading, Align align, int width);
    bool DeleteColumn(int index);
    int GetColumnCount() const;
    int GetColumnWidth(int index) const; // 0 for a column that does not exist
    QString GetColumnHeading(int index) const;
    Align GetColumnAlign(int index) const;

    // Rows
    int InsertItem(int row, const QString& text); // text of column 0; returns the row
    // Column k shows sub-item k. A row keeps seven sub-items whether or not
    // their columns exist yet.
    bool SetItemText(int row, int subItem, const QString& text);
    QString GetItemText(int row, int subItem) const;
    void DeleteAllItems();
    int GetItemCount() const;
    // Fills all rows at once (each row: texts by sub-item); much faster than row by row.
    void SetAllItems(std::vector<ReportListRow> rows);
    // The same from rows of strings, of at most seven texts each.
    void SetAllItems(const std::vector<std::vector<QString>>& rows);

    // Selection and scrolling
    int GetNextSelectedItem(int after = -1) const; // first selected row after `after`, -1 when none
    // Rows scroll one at a time: the top index is the first row shown whole.
    int GetTopIndex() const;
    int GetCountPerPage() const; // rows that fit whole in the visible page
    void EnsureVisible(int row); // scrolls as little as needed; ignores rows that do not exist
    // Selected adds the row to the selection; Focused makes it the current row
    // without touching the selection. Row -1 selects every row (and leaves the
    // current row as it is). Rows are selected in the existing columns only:
    // with no column at all nothing can be selected.
    void SetItemState(int row, int states); // row -1: every row
    void SetSelectionMark(int row);
    int GetSelectionMark() const;
    int ClientWidth() const; // width of the area the rows are drawn in

    // Appearance
    void SetTextColor(const QColor& color);
    QColor GetTextColor() const;

Q_SIGNALS:
    // Emitted after the view has updated its selection for a mouse click or double click.
    // itemClicked comes at the press of the left button, anywhere in the rows'
    // area, with the selection already as the click leaves it: a plain click
    // selects just the clicked row (even one of several selected rows), one
    // below the last row clears the selection, Ctrl toggles, Shift extends.
    void itemClicked();
    void itemDoubleClicked();
    // Every key pressed while the list has the focus, before the list's own handling
    // (Ctrl and Shift are reported as keys of their own too). Delete, Insert,
    // Enter, Ctrl+C and Ctrl+V are left to the window: the list itself does
    // nothing with them, nor passes them on.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // Emitted after an arrow key, Page Up, Page Down, Home or End has moved
    // the highlight, with the selection as the key leaves it: the keyboard
    // chooses a row as a click does.
    void keyMoved();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The list with the keyboard focus shows its selection in the highlight
    // colour, a list without it in the inactive one (a grey one when the
    // palette gives both the same), so that one sees which list has the keys.
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The header, the scroll bars and the viewport are fitted only while the
    // view is shown: before that each column inserted and each change of
    // font would measure every heading again, only to be measured anew at
    // the show. SyncGeometry fits them at once, shown or not.
    void updateGeometries() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    void UpdateRowHeight();
    int RowHeight() const;
    void SyncGeometry() const;

    ReportListModel* m_model; // owned by the view (Qt parent)
    int m_selectionMark = -1;
    bool m_geometryStale = false; // a fitting skipped while hidden, made at the show
};
