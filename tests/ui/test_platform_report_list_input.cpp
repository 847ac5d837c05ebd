/*
 * Checks what the list view reports to its window for key presses, clicks and double clicks, and
 * above all when: keys before the view acts on them, clicks after the selection has changed. Each
 * test builds a small view, shows it, waits until it is exposed and then sends simulated input.
 * Slots connected to the signals note the state at the moment of the report, so it can be compared
 * with the state afterwards. Keys go to the view itself, mouse events to its viewport.
 */
#include "platform/report_list_view.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using Align = ReportListView::Align;

// Collects the selected rows in ascending order. GetNextSelectedItem searches after the row it is
// given, so -1 starts at the top, and -1 as a result ends the walk: with rows 1 and 3 selected it
// yields 1, 3 and then -1.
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
    // Sets all rows at once; each inner vector holds one row, with its texts in column order.
    view->SetAllItems(std::move(texts));
    return view;
}

// The modifiers reported with each press of `key`; the modifier keys
// themselves are reported too, as presses of their own.
std::vector<Qt::KeyboardModifiers> PressesOf(const QSignalSpy& keys, int key) {
    // A simulated Ctrl+V sends a press of Ctrl and then one of V, so a plain count of signals
    // would depend on the modifiers. Picking out one key avoids that.
    std::vector<Qt::KeyboardModifiers> presses;
    for (const QList<QVariant>& press : keys)
        if (press.at(0).toInt() == key)
            presses.push_back(press.at(1).value<Qt::KeyboardModifiers>());
    return presses;
}

QPoint RowCentre(const ReportListView& view, int row) {
    // Takes the cell in column 1, the widest one. visualRect gives viewport coordinates, which is
    // why the clicks are sent to the viewport.
    return view.visualRect(view.model()->index(row, 1)).center();
}

} // namespace

class TestPlatformReportListInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportsEveryKeyBeforeHandlingIt();
    void leavesTheWindowKeysToTheWindow_data();
    void leavesTheWindowKeysToTheWindow();
    void reportsClicksAfterTheSelectionIsUpdated_data();
    void reportsClicksAfterTheSelectionIsUpdated();
    void reportsDoubleClicks();
};

void TestPlatformReportListInput::reportsEveryKeyBeforeHandlingIt() {
    const auto view = MakeView(5);
    view->SetItemState(1, ReportListView::Selected | ReportListView::Focused);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QSignalSpy keys(view.get(), &ReportListView::keyDown);
    // A value no real row has, so a signal that never came would fail the check below.
    int currentWhenReported = -1;
    connect(view.get(), &ReportListView::keyDown, this,
            [&] { currentWhenReported = view->currentIndex().row(); });

    // Row 1 is current, so Down must move to row 2, but the slot still has to see 1. The window
    // can thus act on a key with the old row in hand.
    QTest::keyClick(view.get(), Qt::Key_Down);
    QCOMPARE(keys.count(), 1);
    QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_Down));
    QCOMPARE(keys.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::NoModifier);
    QCOMPARE(currentWhenReported, 1); // reported before the view moved
    QCOMPARE(view->currentIndex().row(), 2);

    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(PressesOf(keys, Qt::Key_V), (std::vector<Qt::KeyboardModifiers>{Qt::ControlModifier}));
}

void TestPlatformReportListInput::leavesTheWindowKeysToTheWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers();
    QTest::newRow("Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestPlatformReportListInput::leavesTheWindowKeysToTheWindow() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QWidget window;
    // The window is the parent and deletes the view, so no smart pointer is used here.
    auto* view = new ReportListView(&window);
    view->InsertColumn(0, QStringLiteral("Data"), Align::Left, 80);
    view->SetAllItems({{QStringLiteral("r0")}, {QStringLiteral("r1")}});
    view->SetItemState(1, ReportListView::Selected | ReportListView::Focused);
    window.show();
    view->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Known text to detect an unwanted copy: Qt's item views answer Ctrl+C by putting the current
    // cell on the clipboard, and this view must leave that to the window.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QSignalSpy keys(view, &ReportListView::keyDown);

    QTest::keyClick(view, Qt::Key(key), modifiers);
    QCOMPARE(PressesOf(keys, key), (std::vector<Qt::KeyboardModifiers>{modifiers}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // Neither selection nor current row may move, so the window still finds the row the key was
    // meant for.
    QCOMPARE(SelectedRows(*view), (std::vector<int>{1}));
    QCOMPARE(view->currentIndex().row(), 1);
}

void TestPlatformReportListInput::reportsClicksAfterTheSelectionIsUpdated_data() {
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
    // The range runs from the focused row 1 to the clicked row 3, so row 2 is selected as well.
    QTest::newRow("Shift-click extends from the focused row")
        << std::vector<int>{1} << 3 << shift << std::vector<int>{1, 2, 3};
    QTest::newRow("plain click on one of several selected rows")
        << std::vector<int>{1, 3} << 1 << none << std::vector<int>{1};
    QTest::newRow("click below the last row")
        << std::vector<int>{1, 3} << -1 << none << std::vector<int>{};
}

void TestPlatformReportListInput::reportsClicksAfterTheSelectionIsUpdated() {
    QFETCH(std::vector<int>, selectedBefore);
    QFETCH(int, clickedRow);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(std::vector<int>, selectedWhenReported);
    const auto view = MakeView(5);
    view->resize(400, 300);
    // Each call adds to the selection and moves the focus, so for {1, 3} both rows are selected
    // and the focus ends on row 3.
    for (const int row : selectedBefore)
        view->SetItemState(row, ReportListView::Selected | ReportListView::Focused);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));

    // Stores the whole selection at each signal, which checks the number of reports and their
    // timing together.
    std::vector<std::vector<int>> reported;
    connect(view.get(), &ReportListView::itemClicked, this,
            [&] { reported.push_back(SelectedRows(*view)); });
    // The point for -1 lies 5 pixels above the bottom edge of the viewport; the test relies on the
    // five rows ending higher up.
    const QPoint where =
        clickedRow >= 0 ? RowCentre(*view, clickedRow) : QPoint(50, view->viewport()->height() - 5);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, where);

    // A click is a press and a release, yet it must be reported once.
    QCOMPARE(reported.size(), std::size_t{1});
    QCOMPARE(reported.front(), selectedWhenReported);
    QCOMPARE(SelectedRows(*view), selectedWhenReported); // the release changes nothing more
    // The mark is checked for plain clicks on a row only; clicks with a modifier or below the rows
    // are left out.
    if (clickedRow >= 0 && modifiers == Qt::NoModifier)
        QCOMPARE(view->GetSelectionMark(), clickedRow);
}

void TestPlatformReportListInput::reportsDoubleClicks() {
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
    // A double click contains ordinary presses too, so itemClicked must come at least once; the
    // exact number is left open.
    QVERIFY(clicks.count() >= 1);
    QCOMPARE(selectedWhenReported, 2);

    // A double click with the right button must not be reported, so the count stays at 1.
    QTest::mouseDClick(view->viewport(), Qt::RightButton, {}, RowCentre(*view, 3));
    QCOMPARE(doubleClicks.count(), 1);
}

QTEST_MAIN(TestPlatformReportListInput)
#include "test_platform_report_list_input.moc"
