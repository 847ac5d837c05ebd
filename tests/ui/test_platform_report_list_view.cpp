#include "platform/report_list_view.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Align = ReportListView::Align;

// Walks the selection from the top: each result is the starting point of the next search, and -1
// ends it. The rows therefore come out in ascending order whatever the order of selection.
std::vector<int> SelectedRows(const ReportListView& view) {
    std::vector<int> rows;
    for (int row = view.GetNextSelectedItem(-1); row >= 0; row = view.GetNextSelectedItem(row))
        rows.push_back(row);
    return rows;
}

// A view with three columns and `rows` rows "r<i>" / "r<i>.1" / "r<i>.2".
std::unique_ptr<ReportListView> MakeView(int rows) {
    // The differing widths and alignments let a test tell which column it got after one has been
    // inserted or deleted.
    auto view = std::make_unique<ReportListView>();
    view->InsertColumn(0, QStringLiteral("Data"), Align::Center, 90);
    view->InsertColumn(1, QStringLiteral("Descrizione"), Align::Left, 160);
    view->InsertColumn(2, QStringLiteral("Importo"), Align::Center, 80);
    std::vector<std::vector<QString>> texts;
    for (int i = 0; i < rows; ++i) {
        const QString text = QStringLiteral("r%1").arg(i);
        texts.push_back({text, text + QStringLiteral(".1"), text + QStringLiteral(".2")});
    }
    view->SetAllItems(std::move(texts));
    return view;
}

} // namespace

class TestPlatformReportListView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void insertsColumnsAtTheirIndexOrAtTheEnd_data();
    void insertsColumnsAtTheirIndexOrAtTheEnd();
    void deletesColumnsByIndex();
    void columnsSurviveDeletingTheRows();
    void insertsRowsAtTheirIndexClampedToTheCount();
    void keepsSubItemsWithoutColumnButShowsOnlyColumns();
    void servesAlignmentAndTextColour();
    void walksEverySelectedRow();
    void selectsEveryRowForRowMinusOne();
    void focusesWithoutChangingTheSelection();
    void keepsTheSelectionMark();
    void scrollsRowsIntoView_data();
    void scrollsRowsIntoView();
    void measuresItsClientAreaBeforeBeingShown();
    void rowHeightFollowsTheFont();
    void fitsWhatChangedWhileHiddenWhenShown();
    void showsTheSelectionInTheHighlightColourOnlyWithTheFocus();
};

void TestPlatformReportListView::insertsColumnsAtTheirIndexOrAtTheEnd_data() {
    // The test starts with two columns, so indexes 0 to 2 are taken as given, while 40 and -1 both
    // mean the end and yield 2.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("middle") << 1 << 1;
    QTest::newRow("just after the last") << 2 << 2;
    QTest::newRow("far past the end") << 40 << 2;
    QTest::newRow("negative") << -1 << 2;
}

void TestPlatformReportListView::insertsColumnsAtTheirIndexOrAtTheEnd() {
    QFETCH(int, index);
    QFETCH(int, expected);
    ReportListView view;
    QCOMPARE(view.InsertColumn(0, QStringLiteral("Targa"), Align::Left, 50), 0);
    QCOMPARE(view.InsertColumn(1, QStringLiteral("Tipo"), Align::Left, 60), 1);

    QCOMPARE(view.InsertColumn(index, QStringLiteral("kW"), Align::Center, 77), expected);
    QCOMPARE(view.GetColumnCount(), 3);
    QCOMPARE(view.GetColumnHeading(expected), QStringLiteral("kW"));
    QCOMPARE(view.GetColumnAlign(expected), Align::Center);
    QCOMPARE(view.GetColumnWidth(expected), 77);
    // The model must serve the same heading, since that is what the header displays.
    QCOMPARE(view.model()->headerData(expected, Qt::Horizontal).toString(), QStringLiteral("kW"));
    // Three columns have indexes 0 to 2; asking for the width of column 3 gives 0 instead of
    // failing.
    QCOMPARE(view.GetColumnWidth(3), 0);
}

void TestPlatformReportListView::deletesColumnsByIndex() {
    const auto view = MakeView(2);
    // Removing the middle column moves "Importo" from index 2 to 1, and its width of 80 has to
    // move with it.
    QVERIFY(view->DeleteColumn(1));
    QCOMPARE(view->GetColumnCount(), 2);
    QCOMPARE(view->GetColumnHeading(1), QStringLiteral("Importo"));
    QCOMPARE(view->GetColumnWidth(1), 80);
    // Two columns are left, so index 2 is now just past the end and must be refused, like -1.
    QVERIFY(!view->DeleteColumn(2));
    QVERIFY(!view->DeleteColumn(-1));
    while (view->GetColumnCount() > 0)
        QVERIFY(view->DeleteColumn(view->GetColumnCount() - 1));
    QCOMPARE(view->GetColumnWidth(0), 0);
    // Rows do not depend on columns: both are still there when no column is left.
    QCOMPARE(view->GetItemCount(), 2);
}

void TestPlatformReportListView::columnsSurviveDeletingTheRows() {
    const auto view = MakeView(5);
    view->horizontalHeader()->resizeSection(1, 123); // as the user drags it
    view->DeleteAllItems();
    QCOMPARE(view->GetItemCount(), 0);
    QCOMPARE(view->GetColumnCount(), 3);
    QCOMPARE(view->GetColumnWidth(0), 90);
    QCOMPARE(view->GetColumnWidth(1), 123);
    // Rows may carry fewer texts than there are columns; here each has one text for three columns.
    view->SetAllItems({{QStringLiteral("a")}, {QStringLiteral("b")}});
    QCOMPARE(view->GetColumnWidth(1), 123);
    QCOMPARE(view->GetItemText(1, 0), QStringLiteral("b"));
}

void TestPlatformReportListView::insertsRowsAtTheirIndexClampedToTheCount() {
    ReportListView view;
    view.InsertColumn(0, QStringLiteral("Targa"), Align::Left, 50);
    // The column reads b, then b d, then b c d, then a b c d. The last insertion asks for row 99
    // and is put at the end, which is row 4.
    QCOMPARE(view.InsertItem(0, QStringLiteral("b")), 0);
    QCOMPARE(view.InsertItem(1, QStringLiteral("d")), 1);
    QCOMPARE(view.InsertItem(1, QStringLiteral("c")), 1);
    QCOMPARE(view.InsertItem(0, QStringLiteral("a")), 0);
    QCOMPARE(view.InsertItem(99, QStringLiteral("e")), 4);
    QCOMPARE(view.GetItemCount(), 5);
    // Row 0 must read "a", row 1 "b" and so on up to "e", so one wrong position shows up at once.
    for (int row = 0; row < 5; ++row)
        QCOMPARE(view.GetItemText(row, 0), QString(QLatin1Char('a' + row)));
    // A row past the end reads as an empty string.
    QCOMPARE(view.GetItemText(5, 0), QString());
}

void TestPlatformReportListView::keepsSubItemsWithoutColumnButShowsOnlyColumns() {
    const auto view = MakeView(1);
    // Sub-items can be written up to index 6 even though only three columns exist; 7 is refused,
    // as are a row past the end and a negative index.
    QVERIFY(view->SetItemText(0, 2, QStringLiteral("50,00")));
    QVERIFY(view->SetItemText(0, 4, QStringLiteral("1,500")));
    QVERIFY(view->SetItemText(0, 6, QStringLiteral("18,00")));
    QVERIFY(!view->SetItemText(0, 7, QStringLiteral("too far")));
    QVERIFY(!view->SetItemText(1, 0, QStringLiteral("no such row")));
    QVERIFY(!view->SetItemText(0, -1, QStringLiteral("no such sub-item")));

    QCOMPARE(view->GetItemText(0, 2), QStringLiteral("50,00"));
    QCOMPARE(view->GetItemText(0, 4), QStringLiteral("1,500"));
    // Index 3 lies between written sub-items but was not set itself, so it reads as empty.
    QCOMPARE(view->GetItemText(0, 3), QString());
    // Extra sub-items are kept without widening the model, so nothing beyond the three columns is
    // displayed.
    QCOMPARE(view->model()->columnCount(), 3);
    QCOMPARE(view->model()->index(0, 2).data().toString(), QStringLiteral("50,00"));

    // A column inserted later shows the sub-item of its index.
    view->InsertColumn(3, QStringLiteral("Km"), Align::Center, 60);
    // Two columns are added so that one gets index 4, where the text "1,500" has been waiting.
    view->InsertColumn(4, QStringLiteral("Euro/Litro"), Align::Center, 60);
    QCOMPARE(view->model()->index(0, 4).data().toString(), QStringLiteral("1,500"));
}

void TestPlatformReportListView::servesAlignmentAndTextColour() {
    const auto view = MakeView(1);
    const QAbstractItemModel& model = *view->model();
    // Masks out the vertical flags, so the comparison covers the horizontal alignment alone.
    const auto alignment = [&](int column) {
        return model.index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(alignment(0), Qt::AlignHCenter);
    QCOMPARE(alignment(1), Qt::AlignLeft);

    view->SetTextColor(QColor(0xFF, 0, 0));
    QCOMPARE(view->GetTextColor(), QColor(0xFF, 0, 0));
    // The colour is set for the whole view but reaches the cells through the model's foreground
    // role.
    QCOMPARE(model.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));
}

void TestPlatformReportListView::walksEverySelectedRow() {
    const auto view = MakeView(6);
    QCOMPARE(view->GetNextSelectedItem(-1), -1);
    // Selected out of order on purpose: the walk must return 1, 2, 4. Each call also has to keep
    // the rows selected before it.
    for (const int row : {4, 1, 2})
        view->SetItemState(row, ReportListView::Selected);
    QCOMPARE(SelectedRows(*view), (std::vector<int>{1, 2, 4}));
    QCOMPARE(view->GetNextSelectedItem(2), 4);
    QCOMPARE(view->GetNextSelectedItem(4), -1);

    view->DeleteAllItems();
    QCOMPARE(view->GetNextSelectedItem(-1), -1);
}

void TestPlatformReportListView::selectsEveryRowForRowMinusOne() {
    const auto view = MakeView(150);
    // Row -1 stands for all rows, so the selection must run from 0 to 149 without gaps.
    view->SetItemState(-1, ReportListView::Selected | ReportListView::Focused);
    const std::vector<int> rows = SelectedRows(*view);
    QCOMPARE(rows.size(), std::size_t{150});
    QCOMPARE(rows.front(), 0);
    QCOMPARE(rows.back(), 149);

    const auto empty = MakeView(0);
    // With no rows, the same call must be accepted and select nothing.
    empty->SetItemState(-1, ReportListView::Selected | ReportListView::Focused);
    QCOMPARE(empty->GetNextSelectedItem(-1), -1);
}

void TestPlatformReportListView::focusesWithoutChangingTheSelection() {
    const auto view = MakeView(5);
    view->SetItemState(1, ReportListView::Selected);
    // Moving the current row in a Qt item view normally changes the selection too; here row 3 gets
    // the focus while row 1 stays the only selected row.
    view->SetItemState(3, ReportListView::Focused);
    QCOMPARE(view->currentIndex().row(), 3);
    QCOMPARE(SelectedRows(*view), (std::vector<int>{1}));
    // With both flags the row is added to the selection, not put in place of it.
    view->SetItemState(4, ReportListView::Selected | ReportListView::Focused);
    QCOMPARE(view->currentIndex().row(), 4);
    QCOMPARE(SelectedRows(*view), (std::vector<int>{1, 4}));
}

void TestPlatformReportListView::keepsTheSelectionMark() {
    const auto view = MakeView(5);
    QCOMPARE(view->GetSelectionMark(), -1);
    view->SetSelectionMark(3);
    QCOMPARE(view->GetSelectionMark(), 3);
    // The mark refers to a row, so it must fall back to -1 when the rows go.
    view->DeleteAllItems();
    QCOMPARE(view->GetSelectionMark(), -1);
}

void TestPlatformReportListView::scrollsRowsIntoView_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where"); // top, bottom or unchanged
    // Every case runs on a hidden and on a shown view, since the scroll position must not depend
    // on the view having been displayed.
    for (const bool shown : {false, true}) {
        const char* state = shown ? "shown" : "hidden";
        QTest::addRow("%s, first row", state) << shown << 0 << "unchanged";
        QTest::addRow("%s, middle row", state) << shown << 500 << "bottom";
        QTest::addRow("%s, last row", state) << shown << 999 << "bottom";
        // The rows run from 0 to 999, so 1000 does not exist and the request must leave the view
        // where it is.
        QTest::addRow("%s, past the end", state) << shown << 1000 << "unchanged";
    }
}

void TestPlatformReportListView::scrollsRowsIntoView() {
    QFETCH(bool, shown);
    QFETCH(int, row);
    QFETCH(QString, where);
    const auto view = MakeView(1000);
    view->resize(400, 300);
    if (shown) {
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    const int rowHeight = view->rowHeight(0);
    const int page = view->GetCountPerPage();
    QVERIFY(page > 3);
    // Only rows that fit completely count, hence the integer division.
    QCOMPARE(page, view->viewport()->height() / rowHeight);
    QCOMPARE(view->GetTopIndex(), 0);

    view->EnsureVisible(row);
    const int top = view->GetTopIndex();
    if (where == QLatin1String("unchanged")) {
        QCOMPARE(top, 0);
    } else {
        // A row below the visible part is brought just to the bottom. With a page of 10, row 500
        // gives top row 491, so rows 491 to 500 are visible.
        QCOMPARE(top, row - page + 1);
        view->EnsureVisible(top + 1); // already visible: nothing moves
        QCOMPARE(view->GetTopIndex(), top);
        // Going upwards, the requested row becomes the top one, so the view scrolls no further
        // than needed in either direction.
        view->EnsureVisible(top - 10);
        QCOMPARE(view->GetTopIndex(), top - 10);
    }
    // Compares the reported top row with the row actually laid out at the upper edge of the
    // viewport.
    QCOMPARE(view->rowAt(0), view->GetTopIndex());
}

void TestPlatformReportListView::measuresItsClientAreaBeforeBeingShown() {
    const auto view = MakeView(1000);
    view->resize(420, 300);
    const int hidden = view->ClientWidth();
    const int frame = 2 * view->frameWidth();
    QVERIFY(hidden < 420 - frame); // the vertical scroll bar takes its share
    QVERIFY(hidden > 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QCOMPARE(view->ClientWidth(), hidden);

    // Emptied, the list has no scroll bar to make room for: the whole width,
    // as the view's own layout finds once it runs.
    view->DeleteAllItems();
    QCOMPARE(view->ClientWidth(), 420 - frame);
    QTRY_COMPARE(view->viewport()->width(), 420 - frame);

    const auto empty = MakeView(0);
    empty->resize(420, 300);
    QCOMPARE(empty->ClientWidth(), 420 - frame);
}

void TestPlatformReportListView::rowHeightFollowsTheFont() {
    const auto view = MakeView(100);
    view->resize(400, 600);
    QFont font = view->font();
    font.setPixelSize(10);
    view->setFont(font);
    // Both values are kept before the font changes again, because rowHeight and GetCountPerPage
    // follow the current font.
    const int smallRows = view->GetCountPerPage();
    const int smallHeight = view->rowHeight(0);
    font.setPixelSize(30);
    view->setFont(font);
    // The font grows by 20 pixels; requiring more than 15 leaves room for rounding and differing
    // font metrics.
    QVERIFY(view->rowHeight(0) > smallHeight + 15);
    // Taller rows must also lower the page count, which fails if the count is still based on the
    // old row height.
    QVERIFY(view->GetCountPerPage() < smallRows / 2);
}

// Columns and fonts changed while the view is hidden are fitted at the show,
// before its first paint:
// the header as tall as its new font needs, the rows' area right under it.
void TestPlatformReportListView::fitsWhatChangedWhileHiddenWhenShown() {
    QWidget window; // as the main window's lists are: children placed by hand
    window.resize(600, 500);
    const auto view = MakeView(100);
    view->setParent(&window);
    view->setGeometry(10, 10, 500, 400);
    QFont font = view->font();
    font.setPixelSize(10);
    view->setFont(font);
    const int smallWidth = view->ClientWidth(); // fitted now, hidden as it is
    const int smallHeader = view->horizontalHeader()->height();

    const auto checkFitted = [&view] {
        const QHeaderView* header = view->horizontalHeader();
        QCOMPARE(header->height(), header->sizeHint().height());
        QCOMPARE(view->viewport()->geometry().top(), view->frameWidth() + header->height());
        QCOMPARE(header->width(), view->viewport()->width());
    };
    for (const int pixels : {40, 24}) {
        font.setPixelSize(pixels);
        view->setFont(font);
        view->InsertColumn(3, QStringLiteral("Km"), Align::Center, 70);
        window.show();
        checkFitted(); // at the show itself, before any event is handled
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        checkFitted();
        QVERIFY(view->horizontalHeader()->height() > smallHeader + pixels / 2);
        window.hide(); // and changed again while hidden
    }
    QVERIFY(view->ClientWidth() <= smallWidth);
    QCOMPARE(view->GetColumnCount(), 5);

    // A column wider than the view, added while hidden and with nothing else
    // changed, brings the horizontal scroll bar at the show itself.
    QVERIFY(!view->horizontalScrollBar()->isVisibleTo(view.get()));
    view->InsertColumn(5, QStringLiteral("Note"), Align::Left, 900);
    window.show();
    QVERIFY(view->horizontalScrollBar()->isVisibleTo(view.get()));
    window.hide();
    view->setParent(nullptr); // the view is the unique_ptr's, not the window's
}

// Two lists side by side, each with its first row selected: the one with the
// keyboard focus paints it in the highlight colour, the other one not.
void TestPlatformReportListView::showsTheSelectionInTheHighlightColourOnlyWithTheFocus() {
    QWidget window;
    window.resize(440, 200);
    ReportListView left(&window);
    ReportListView right(&window);
    left.setGeometry(0, 0, 200, 200);
    right.setGeometry(220, 0, 200, 200);
    for (ReportListView* view : {&left, &right}) {
        view->InsertColumn(0, QStringLiteral("Targa"), Align::Left, 150);
        view->InsertItem(0, QString());
        view->InsertItem(1, QString());
        view->SetItemState(0, ReportListView::Selected);
    }
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The middle of the first row, where no text is painted.
    const auto rowColour = [](ReportListView& view) {
        const QRect row = view.visualRect(view.model()->index(0, 0));
        return view.viewport()->grab().toImage().pixelColor(row.center());
    };
    // The style may shade the highlight by a step or two.
    const QColor highlight = left.palette().color(QPalette::Active, QPalette::Highlight);
    const auto isHighlight = [&highlight](const QColor& colour) {
        return std::abs(colour.red() - highlight.red()) <= 4 &&
               std::abs(colour.green() - highlight.green()) <= 4 &&
               std::abs(colour.blue() - highlight.blue()) <= 4;
    };
    for (ReportListView* focused : {&left, &right}) {
        ReportListView* other = focused == &left ? &right : &left;
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        QVERIFY(isHighlight(rowColour(*focused)));
        QVERIFY(!isHighlight(rowColour(*other)));
        // Still seen as selected: not the colour of the row below it.
        const QRect below = other->visualRect(other->model()->index(1, 0));
        QVERIFY(rowColour(*other) !=
                other->viewport()->grab().toImage().pixelColor(below.center()));
    }
}

QTEST_MAIN(TestPlatformReportListView)
#include "test_platform_report_list_view.moc"
