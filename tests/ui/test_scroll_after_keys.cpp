// Where a list longer than a page is scrolled after Delete and Insert: the
// entry list makes the row at the bottom of the former page visible again
// after its refill (which ends on the last row), the vehicle list brings the
// former top row back to the top.

#include "platform/report_list_view.h"
#include "support/entry_register.h"
#include "support/window_fixture.h"

#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

std::u16string Numbered(const char* prefix, int i) {
    return (QLatin1String(prefix) + QString::number(i)).toStdU16String();
}

// One vehicle with `count` Manutenzione entries "E0", "E1", ... and the blank
// one, shown in the entry list.
void StartOnManyEntries(WindowFixture& fixture, int count) {
    VehicleArray vehicles = MakeRegister({{u"AB123CD", u"Panda", u"", u"", u""}});
    for (int i = 0; i < count; ++i) {
        vehicles[0]->SetEntryText(Category::Manutenzione, i, 0, u"01/01/2024");
        vehicles[0]->SetEntryText(Category::Manutenzione, i, 1, Numbered("E", i));
        vehicles[0]->SetEntryText(Category::Manutenzione, i, 2, u"10,00");
    }
    vehicles[0]->EnsureBlankEntry(Category::Manutenzione);
    WriteRegister(fixture.dir.DataFile(), vehicles);
    ClickCategory(fixture.Start(), Category::Manutenzione);
    ClickRow(fixture.VehicleList(), 0);
}

// `count` vehicles "V0", "V1", ... and the trailing blank one.
void StartOnManyVehicles(WindowFixture& fixture, int count) {
    VehicleArray vehicles;
    for (int i = 0; i < count; ++i) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->m_text = {Numbered("V", i), u"Panda", u"", u"", u""};
        vehicles.push_back(std::move(vehicle));
    }
    WriteRegister(fixture.dir.DataFile(), vehicles);
    fixture.Start();
}

void ScrollTo(ReportListView& list, int top) {
    list.verticalScrollBar()->setValue(top);
}

} // namespace

class TestScrollAfterKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entryListShowsTheFormerBottomRow_data();
    void entryListShowsTheFormerBottomRow();
    void vehicleDeleteKeepsTheTopRow();
    void restoreTopRowMakesItsRowVisible_data();
    void restoreTopRowMakesItsRowVisible();
};

void TestScrollAfterKeys::entryListShowsTheFormerBottomRow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("rowsAfter");
    // 119 entries and the blank one: 120 rows; one fewer after Delete, one more after Insert.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 119;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 121;
}

void TestScrollAfterKeys::entryListShowsTheFormerBottomRow() {
    QFETCH(int, key);
    QFETCH(int, rowsAfter);
    WindowFixture fixture;
    StartOnManyEntries(fixture, 119);
    ReportListView& list = fixture.EntryList();
    QCOMPARE(list.GetItemCount(), 120);
    const int page = list.GetCountPerPage();
    // The former bottom row, 30 + page − 1, lies above the last page after the refill.
    QVERIFY(page >= 5 && 30 + page - 1 < rowsAfter - page);

    ScrollTo(list, 30);
    ClickRow(list, 32);
    QCOMPARE(list.GetTopIndex(), 30);
    if (key == Qt::Key_Delete) {
        fixture.prompts.QueueAnswer(true);
    }
    QTest::keyClick(&list, Qt::Key(key));

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(list.GetItemCount(), rowsAfter);
    // The refill ends on the last row; row 30 + page − 1 is above that page, so
    // making it visible puts it at the top.
    QCOMPARE(list.GetTopIndex(), 30 + page - 1);
}

void TestScrollAfterKeys::vehicleDeleteKeepsTheTopRow() {
    WindowFixture fixture;
    StartOnManyVehicles(fixture, 60);
    ReportListView& list = fixture.VehicleList();
    QCOMPARE(list.GetItemCount(), 61);
    // Enough rows below the former top row to fill a page after the deletion.
    QVERIFY(20 + list.GetCountPerPage() <= 60);

    ScrollTo(list, 20);
    ClickRow(list, 22);
    QCOMPARE(list.GetTopIndex(), 20);
    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&list, Qt::Key_Delete);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(list.GetItemCount(), 60);
    QCOMPARE(list.GetItemText(22, 0), QStringLiteral("V23")); // V22 is gone
    QCOMPARE(list.GetTopIndex(), 20);
    QCOMPARE(list.GetItemText(list.GetTopIndex(), 0), QStringLiteral("V20"));
}

// The rule on its own, from either side of its row: n + page − 2 is made
// visible. From the top of the list it becomes the bottom row, so row n − 1 is
// at the top; from the last page it becomes the top row. (After a deletion the
// refilled list is still where it was, and there the row is already visible.)
void TestScrollAfterKeys::restoreTopRowMakesItsRowVisible_data() {
    QTest::addColumn<bool>("fromTheEnd");
    QTest::newRow("from the top") << false;
    QTest::newRow("from the last page") << true;
}

void TestScrollAfterKeys::restoreTopRowMakesItsRowVisible() {
    QFETCH(bool, fromTheEnd);
    WindowFixture fixture;
    StartOnManyVehicles(fixture, 60);
    ReportListView& list = fixture.VehicleList();
    const int page = list.GetCountPerPage();
    QVERIFY(page >= 5 && 21 + 2 * page <= 61);
    ScrollTo(list, fromTheEnd ? 61 - page : 0);

    fixture.Window().RestoreTopRow(21);

    QCOMPARE(list.GetTopIndex(), fromTheEnd ? 21 + page - 2 : 20);
}

QTEST_MAIN(TestScrollAfterKeys)
#include "test_scroll_after_keys.moc"
