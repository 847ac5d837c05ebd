#include "platform/report_list_view.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using Align = ReportListView::Align;

std::vector<int> SelectedRows(const ReportListView& view) {
    std::vector<int> rows;
    for (int row = view.GetNextSelectedItem(-1); row >= 0; row = view.GetNextSelectedItem(row))
        rows.push_back(row);
    return rows;
}

// A view with three columns and `rows` rows "r<i>" / "r<i>.1" / "r<i>.2".
std::unique_ptr<ReportListView> MakeView(int rows) {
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

// The modifiers reported with each press of `key`; the modifier keys
// themselves are reported too, as presses of their own.
std::vector<Qt::KeyboardModifiers> PressesOf(const QSignalSpy& keys, int key) {
    std::vector<Qt::KeyboardModifiers> presses;
    for (const QList<QVariant>& press : keys)
        if (press.at(0).toInt() == key)
            presses.push_back(press.at(1).value<Qt::KeyboardModifiers>());
    return presses;
}

QPoint RowCentre(const ReportListView& view, int row) {
    return view.visualRect(view.model()->index(row, 1)).center();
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
    void reportsEveryKeyBeforeHandlingIt();
    void leavesTheWindowKeysToTheWindow_data();
    void leavesTheWindowKeysToTheWindow();
    void reportsClicksAfterTheSelectionIsUpdated_data();
    void reportsClicksAfterTheSelectionIsUpdated();
    void reportsDoubleClicks();
};

void TestPlatformReportListView::insertsColumnsAtTheirIndexOrAtTheEnd_data() {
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
    QCOMPARE(view.model()->headerData(expected, Qt::Horizontal).toString(), QStringLiteral("kW"));
    QCOMPARE(view.GetColumnWidth(3), 0);
}

void TestPlatformReportListView::deletesColumnsByIndex() {
    const auto view = MakeView(2);
    QVERIFY(view->DeleteColumn(1));
    QCOMPARE(view->GetColumnCount(), 2);
    QCOMPARE(view->GetColumnHeading(1), QStringLiteral("Importo"));
    QCOMPARE(view->GetColumnWidth(1), 80);
    QVERIFY(!view->DeleteColumn(2));
    QVERIFY(!view->DeleteColumn(-1));
    while (view->GetColumnCount() > 0)
        QVERIFY(view->DeleteColumn(view->GetColumnCount() - 1));
    QCOMPARE(view->GetColumnWidth(0), 0);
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
    view->SetAllItems({{QStringLiteral("a")}, {QStringLiteral("b")}});
    QCOMPARE(view->GetColumnWidth(1), 123);
    QCOMPARE(view->GetItemText(1, 0), QStringLiteral("b"));
}

void TestPlatformReportListView::insertsRowsAtTheirIndexClampedToTheCount() {
    ReportListView view;
    view.InsertColumn(0, QStringLiteral("Targa"), Align::Left, 50);
    QCOMPARE(view.InsertItem(0, QStringLiteral("b")), 0);
    QCOMPARE(view.InsertItem(1, QStringLiteral("d")), 1);
    QCOMPARE(view.InsertItem(1, QStringLiteral("c")), 1);
    QCOMPARE(view.InsertItem(0, QStringLiteral("a")), 0);
    QCOMPARE(view.InsertItem(99, QStringLiteral("e")), 4);
    QCOMPARE(view.GetItemCount(), 5);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(view.GetItemText(row, 0), QString(QLatin1Char('a' + row)));
    QCOMPARE(view.GetItemText(5, 0), QString());
}

void TestPlatformReportListView::keepsSubItemsWithoutColumnButShowsOnlyColumns() {
    const auto view = MakeView(1);
    QVERIFY(view->SetItemText(0, 2, QStringLiteral("50,00")));
    QVERIFY(view->SetItemText(0, 4, QStringLiteral("1,500")));
    QVERIFY(view->SetItemText(0, 6, QStringLiteral("18,00")));
    QVERIFY(!view->SetItemText(0, 7, QStringLiteral("too far")));
    QVERIFY(!view->SetItemText(1, 0, QStringLiteral("no such row")));
    QVERIFY(!view->SetItemText(0, -1, QStringLiteral("no such sub-item")));

    QCOMPARE(view->GetItemText(0, 2), QStringLiteral("50,00"));
    QCOMPARE(view->GetItemText(0, 4), QStringLiteral("1,500"));
    QCOMPARE(view->GetItemText(0, 3), QString());
    QCOMPARE(view->model()->columnCount(), 3);
    QCOMPARE(view->model()->index(0, 2).data().toString(), QStringLiteral("50,00"));

    // A column inserted later shows the sub-item of its index.
    view->InsertColumn(3, QStringLiteral("Km"), Align::Center, 60);
    view->InsertColumn(4, QStringLiteral("Euro/Litro"), Align::Center, 60);
    QCOMPARE(view->model()->index(0, 4).data().toString(), QStringLiteral("1,500"));
}

void TestPlatformReportListView::servesAlignmentAndTextColour() {
    const auto view = MakeView(1);
    const QAbstractItemModel& model = *view->model();
    const auto alignment = [&](int column) {
        return model.index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(alignment(0), Qt::AlignHCenter);
    QCOMPARE(alignment(1), Qt::AlignLeft);

    view->SetTextColor(QColor(0xFF, 0, 0));
    QCOMPARE(view->GetTextColor(), QColor(0xFF, 0, 0));
    QCOMPARE(model.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));
}

void TestPlatformReportListView::walksEverySelectedRow() {
    const auto view = MakeView(6);
    QCOMPARE(view->GetNextSelectedItem(-1), -1);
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
    view->SetItemState(-1, ReportListView::Selected | ReportListView::Focused);
    const std::vector<int> rows = SelectedRows(*view);
    QCOMPARE(rows.size(), std::size_t{150});
    QCOMPARE(rows.front(), 0);
    QCOMPARE(rows.back(), 149);

    const auto empty = MakeView(0);
    empty->SetItemState(-1, ReportListView::Selected | ReportListView::Focused);
    QCOMPARE(empty->GetNextSelectedItem(-1), -1);
}

void TestPlatformReportListView::focusesWithoutChangingTheSelection() {
    const auto view = MakeView(5);
    view->SetItemState(1, ReportListView::Selected);
    view->SetItemState(3, ReportListView::Focused);
    QCOMPARE(view->currentIndex().row(), 3);
    QCOMPARE(SelectedRows(*view), (std::vector<int>{1}));
    view->SetItemState(4, ReportListView::Selected | ReportListView::Focused);
    QCOMPARE(view->currentIndex().row(), 4);
    QCOMPARE(SelectedRows(*view), (std::vector<int>{1, 4}));
}

void TestPlatformReportListView::keepsTheSelectionMark() {
    const auto view = MakeView(5);
    QCOMPARE(view->GetSelectionMark(), -1);
    view->SetSelectionMark(3);
    QCOMPARE(view->GetSelectionMark(), 3);
    view->DeleteAllItems();
    QCOMPARE(view->GetSelectionMark(), -1);
}

void TestPlatformReportListView::scrollsRowsIntoView_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where"); // top, bottom or unchanged
    for (const bool shown : {false, true}) {
        const char* state = shown ? "shown" : "hidden";
        QTest::addRow("%s, first row", state) << shown << 0 << "unchanged";
        QTest::addRow("%s, middle row", state) << shown << 500 << "bottom";
        QTest::addRow("%s, last row", state) << shown << 999 << "bottom";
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
    QCOMPARE(page, view->viewport()->height() / rowHeight);
    QCOMPARE(view->GetTopIndex(), 0);

    view->EnsureVisible(row);
    const int top = view->GetTopIndex();
    if (where == QLatin1String("unchanged")) {
        QCOMPARE(top, 0);
    } else {
        QCOMPARE(top, row - page + 1);
        view->EnsureVisible(top + 1); // already visible: nothing moves
        QCOMPARE(view->GetTopIndex(), top);
        view->EnsureVisible(top - 10);
        QCOMPARE(view->GetTopIndex(), top - 10);
    }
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
    const int smallRows = view->GetCountPerPage();
    const int smallHeight = view->rowHeight(0);
    font.setPixelSize(30);
    view->setFont(font);
    QVERIFY(view->rowHeight(0) > smallHeight + 15);
    QVERIFY(view->GetCountPerPage() < smallRows / 2);
}

void TestPlatformReportListView::reportsEveryKeyBeforeHandlingIt() {
    const auto view = MakeView(5);
    view->SetItemState(1, ReportListView::Selected | ReportListView::Focused);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QSignalSpy keys(view.get(), &ReportListView::keyDown);
    int currentWhenReported = -1;
    connect(view.get(), &ReportListView::keyDown, this,
            [&] { currentWhenReported = view->currentIndex().row(); });

    QTest::keyClick(view.get(), Qt::Key_Down);
    QCOMPARE(keys.count(), 1);
    QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_Down));
    QCOMPARE(keys.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::NoModifier);
    QCOMPARE(currentWhenReported, 1); // reported before the view moved
    QCOMPARE(view->currentIndex().row(), 2);

    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(PressesOf(keys, Qt::Key_V), (std::vector<Qt::KeyboardModifiers>{Qt::ControlModifier}));
}

void TestPlatformReportListView::leavesTheWindowKeysToTheWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers();
    QTest::newRow("Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestPlatformReportListView::leavesTheWindowKeysToTheWindow() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QWidget window;
    auto* view = new ReportListView(&window);
    view->InsertColumn(0, QStringLiteral("Data"), Align::Left, 80);
    view->SetAllItems({{QStringLiteral("r0")}, {QStringLiteral("r1")}});
    view->SetItemState(1, ReportListView::Selected | ReportListView::Focused);
    window.show();
    view->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QSignalSpy keys(view, &ReportListView::keyDown);

    QTest::keyClick(view, Qt::Key(key), modifiers);
    QCOMPARE(PressesOf(keys, key), (std::vector<Qt::KeyboardModifiers>{modifiers}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(SelectedRows(*view), (std::vector<int>{1}));
    QCOMPARE(view->currentIndex().row(), 1);
}

void TestPlatformReportListView::reportsClicksAfterTheSelectionIsUpdated_data() {
    QTest::addColumn<std::vector<int>>("selectedBefore");
    QTest::addColumn<int>("clickedRow"); // -1: below the last row
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<std::vector<int>>("selectedWhenReported");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    QTest::newRow("plain click") << std::vector<int>{} << 2 << none << std::vector<int>{2};
    QTest::newRow("plain click moves the selection")
        << std::vector<int>{0} << 3 << none << std::vector<int>{3};
    QTest::newRow("Ctrl-click adds a row")
        << std::vector<int>{1} << 3 << ctrl << std::vector<int>{1, 3};
    QTest::newRow("Ctrl-click on a selected row removes it")
        << std::vector<int>{1, 3} << 3 << ctrl << std::vector<int>{1};
    QTest::newRow("Shift-click extends from the focused row")
        << std::vector<int>{1} << 3 << shift << std::vector<int>{1, 2, 3};
    QTest::newRow("plain click on one of several selected rows")
        << std::vector<int>{1, 3} << 1 << none << std::vector<int>{1};
    QTest::newRow("click below the last row")
        << std::vector<int>{1, 3} << -1 << none << std::vector<int>{};
}

void TestPlatformReportListView::reportsClicksAfterTheSelectionIsUpdated() {
    QFETCH(std::vector<int>, selectedBefore);
    QFETCH(int, clickedRow);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(std::vector<int>, selectedWhenReported);
    const auto view = MakeView(5);
    view->resize(400, 300);
    for (const int row : selectedBefore)
        view->SetItemState(row, ReportListView::Selected | ReportListView::Focused);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));

    std::vector<std::vector<int>> reported;
    connect(view.get(), &ReportListView::itemClicked, this,
            [&] { reported.push_back(SelectedRows(*view)); });
    const QPoint where =
        clickedRow >= 0 ? RowCentre(*view, clickedRow) : QPoint(50, view->viewport()->height() - 5);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, where);

    QCOMPARE(reported.size(), std::size_t{1});
    QCOMPARE(reported.front(), selectedWhenReported);
    QCOMPARE(SelectedRows(*view), selectedWhenReported); // the release changes nothing more
    if (clickedRow >= 0 && modifiers == Qt::NoModifier)
        QCOMPARE(view->GetSelectionMark(), clickedRow);
}

void TestPlatformReportListView::reportsDoubleClicks() {
    const auto view = MakeView(5);
    view->resize(400, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QSignalSpy clicks(view.get(), &ReportListView::itemClicked);
    QSignalSpy doubleClicks(view.get(), &ReportListView::itemDoubleClicked);
    int selectedWhenReported = -1;
    connect(view.get(), &ReportListView::itemDoubleClicked, this,
            [&] { selectedWhenReported = view->GetNextSelectedItem(-1); });

    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, RowCentre(*view, 2));
    QCOMPARE(doubleClicks.count(), 1);
    QVERIFY(clicks.count() >= 1);
    QCOMPARE(selectedWhenReported, 2);

    QTest::mouseDClick(view->viewport(), Qt::RightButton, {}, RowCentre(*view, 3));
    QCOMPARE(doubleClicks.count(), 1);
}

QTEST_MAIN(TestPlatformReportListView)
#include "test_platform_report_list_view.moc"
