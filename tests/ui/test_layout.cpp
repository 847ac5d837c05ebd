// The main window's layout by screen size: the pure computation against the
// worked 1920 × 1080 example, and the real controls placed by the same numbers.

#include "app/layout_controls.h"
#include "platform/report_list_view.h"
#include "support/window_fixture.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class TestLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void computesTheFullHdExample();
    void placesTheRealControls_data();
    void placesTheRealControls();
    void insertsTheVehicleColumns_data();
    void insertsTheVehicleColumns();
};

void TestLayout::computesTheFullHdExample() {
    const ControlLayout l = ComputeControlLayout(1920, 1080);
    // c = 1280, d = 432, m = 620
    QCOMPARE(l.window, QRect(0, 0, 1920, 1080));
    QCOMPARE(l.vehicleList, QRect(20, 20, 1240, 332));
    QCOMPARE(l.entryList, QRect(20, 452, 1850, 498));
    QCOMPARE(l.summaryBox, QRect(1300, 20, 580, 332));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(l.categoryButtons[static_cast<std::size_t>(i)],
                 QRect((i * 1280) / 6 + 20, 362, 213, 80));
    }
    QCOMPARE(l.buttonFrame, QRect(1280, 347, 615, 100));
    QCOMPARE(l.progress, QRect(1300, 382, 177, 40));
    QCOMPARE(l.exportButton, QRect(1486, 362, 88, 80));
    QCOMPARE(l.settingsButton, QRect(1590, 362, 88, 80));
    QCOMPARE(l.saveButton, QRect(1693, 362, 88, 80));
    QCOMPARE(l.exitButton, QRect(1796, 362, 88, 80));
    QCOMPARE(l.entryColumnWidths, (std::array<int, 5>{192, 320, 240, 240, 240}));
}

void TestLayout::placesTheRealControls_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1001x701 (divisions truncate)") << QSize(1001, 701);
}

void TestLayout::placesTheRealControls() {
    QFETCH(QSize, screen);
    WindowFixture fixture(screen);
    CGARAGIONADlg& window = fixture.Start();
    const ControlLayout l = ComputeControlLayout(screen.width(), screen.height());

    const auto geometryOf = [&window](const char* name) {
        auto* widget = window.findChild<QWidget*>(QLatin1String(name));
        return widget != nullptr ? widget->geometry() : QRect();
    };
    QCOMPARE(window.pos(), QPoint(0, 0));
    QCOMPARE(window.frameGeometry().size(), screen); // offscreen windows have no frame
    QCOMPARE(geometryOf("vehicleList"), l.vehicleList);
    QCOMPARE(geometryOf("entryList"), l.entryList);
    QCOMPARE(geometryOf("summaryBox"), l.summaryBox);
    QCOMPARE(geometryOf("radioBollo"), l.categoryButtons[0]);
    QCOMPARE(geometryOf("radioRevisione"), l.categoryButtons[1]);
    QCOMPARE(geometryOf("radioAssicurazione"), l.categoryButtons[2]);
    QCOMPARE(geometryOf("radioManutenzione"), l.categoryButtons[3]);
    QCOMPARE(geometryOf("radioCarburante"), l.categoryButtons[4]);
    QCOMPARE(geometryOf("buttonFrame"), l.buttonFrame);
    QCOMPARE(geometryOf("progress"), l.progress);
    QCOMPARE(geometryOf("exportButton"), l.exportButton);
    QCOMPARE(geometryOf("settingsButton"), l.settingsButton);
    QCOMPARE(geometryOf("saveButton"), l.saveButton);
    QCOMPARE(geometryOf("exitButton"), l.exitButton);
    QCOMPARE(window.ColumnWidths(), l.entryColumnWidths);

    if (screen == QSize(1920, 1080)) {
        QCOMPARE(geometryOf("vehicleList"), QRect(20, 20, 1240, 332));
        QCOMPARE(geometryOf("exportButton"), QRect(1486, 362, 88, 80));
        QCOMPARE(geometryOf("settingsButton"), QRect(1590, 362, 88, 80));
        QCOMPARE(geometryOf("saveButton"), QRect(1693, 362, 88, 80));
        QCOMPARE(geometryOf("exitButton"), QRect(1796, 362, 88, 80));
        QCOMPARE(window.ColumnWidths(), (std::array<int, 5>{192, 320, 240, 240, 240}));
    }
}

void TestLayout::insertsTheVehicleColumns_data() {
    QTest::addColumn<int>("clientWidth");
    QTest::newRow("1236") << 1236;
    QTest::newRow("1003") << 1003;
}

void TestLayout::insertsTheVehicleColumns() {
    QFETCH(int, clientWidth);
    using A = ReportListView::Align;
    const int f = clientWidth / 5;
    const std::array<VehicleColumn, 5> columns = VehicleListColumns(clientWidth);
    const std::array<VehicleColumn, 5> expected = {{
        {QStringLiteral("Targa"), A::Left, f / 2},
        {QStringLiteral("Tipo"), A::Left, 2 * f},
        {QStringLiteral("Immatricolazione"), A::Center, f},
        {QStringLiteral("Intestatario"), A::Left, f},
        {QStringLiteral("kW"), A::Center, clientWidth - 4 * f - f / 2 - 30},
    }};
    for (std::size_t i = 0; i < 5; ++i) {
        QCOMPARE(columns[i].heading, expected[i].heading);
        QVERIFY(columns[i].align == expected[i].align);
        QCOMPARE(columns[i].width, expected[i].width);
    }

    // The real list takes its columns from its own client width after its move.
    WindowFixture fixture;
    fixture.Start();
    ReportListView& list = fixture.VehicleList();
    const std::array<VehicleColumn, 5> real = VehicleListColumns(list.ClientWidth());
    QCOMPARE(list.GetColumnCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const VehicleColumn& column = real[static_cast<std::size_t>(i)];
        QCOMPARE(list.GetColumnHeading(i), column.heading);
        QVERIFY(list.GetColumnAlign(i) == column.align);
        QCOMPARE(list.GetColumnWidth(i), column.width);
    }
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
