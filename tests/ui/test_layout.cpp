// The main window's layout by screen size: the pure computation and the real
// controls, both against rectangles worked out by hand for a few screens.

#include "app/layout_controls.h"
#include "platform/report_list_view.h"
#include "support/window_fixture.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <utility>
#include <vector>

// Lets ControlLayout be a column of a QTest data table, whose cells are stored and fetched by meta
// type. The declaration has to stand outside any namespace and before the first use of the type as
// a column.
Q_DECLARE_METATYPE(ControlLayout)

using ColumnWidths = std::array<int, 5>;

namespace {

// The rectangles of a layout under the object names of the window's controls.
std::vector<std::pair<QString, QRect>> NamedRects(const ControlLayout& l) {
    // The order is fixed, so the same index means the same control in any two lists made here. The
    // names are also the keys by which placesTheRealControls looks up the widgets, so renaming a
    // control's object name means changing it here too. The window rectangle and the entry column
    // widths belong to no single child control: they are left out, and both tests compare them
    // separately.
    return {
        {QStringLiteral("vehicleList"), l.vehicleList},
        {QStringLiteral("entryList"), l.entryList},
        {QStringLiteral("summaryBox"), l.summaryBox},
        {QStringLiteral("radioBollo"), l.categoryButtons[0]},
        {QStringLiteral("radioRevisione"), l.categoryButtons[1]},
        {QStringLiteral("radioAssicurazione"), l.categoryButtons[2]},
        {QStringLiteral("radioManutenzione"), l.categoryButtons[3]},
        {QStringLiteral("radioCarburante"), l.categoryButtons[4]},
        {QStringLiteral("buttonFrame"), l.buttonFrame},
        {QStringLiteral("progress"), l.progress},
        {QStringLiteral("exportButton"), l.exportButton},
        {QStringLiteral("settingsButton"), l.settingsButton},
        {QStringLiteral("saveButton"), l.saveButton},
        {QStringLiteral("exitButton"), l.exitButton},
    };
}

} // namespace

// One table of hand-worked screens serves two tests: the first feeds it to the pure computation,
// the second starts the window on such a screen and measures its widgets. A row that fails in both
// points to the formula; one that fails only in the second points to how the result is applied.
// The vehicle columns have a table of their own, since they depend on the list's client width and
// not on the screen.
class TestLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void computesTheLayout_data();
    void computesTheLayout();
    // QtTest finds a test's data by the test's name plus "_data", so this forwarding gives both
    // tests the same rows. Without it placesTheRealControls would run once with no row, and its
    // QFETCH would have nothing to fetch.
    void placesTheRealControls_data() { computesTheLayout_data(); }
    void placesTheRealControls();
    void insertsTheVehicleColumns_data();
    void insertsTheVehicleColumns();
};

// Every rectangle below is worked out by hand: c = 2 × (W / 3), d = (2 × H) / 5,
// m = W − c − 20, every division truncating. Screens whose H mod 5 is 3 or 4
// tell (2 × H) / 5 from 2 × (H / 5); those whose W mod 3 is 2 tell
// 2 × (W / 3) from (2 × W) / 3.
void TestLayout::computesTheLayout_data() {
    // The columns have to be declared before the first row, and each row streams its cells in this
    // order. The type given here must be the very type that QFETCH names in both tests.
    QTest::addColumn<QSize>("screen");
    // The first row's vertical values follow from d = 432. List and box height 432 − 100 = 332;
    // entry list y 432 + 20 = 452 and height 1080 − 432 − 150 = 498; radios and buttons y 432 − 70
    // = 362; frame y 432 − 85 = 347; progress y 432 − 50 = 382. The frame is 620 − 5 = 615 wide
    // and the summary box 1920 − 1280 − 60 = 580. A change to one of these offsets has to be
    // carried through all four rows.
    QTest::addColumn<ControlLayout>("expected");

    // c = 1280, d = 2160 / 5 = 432, m = 620.
    // Radios: x = (i × 1280) / 6 + 20 = 20, 233, 446, 660, 873; width 1280 / 6 = 213.
    // Progress width 1240 / 7 = 177. Buttons: x = 1280 + (k × 620) / 6 for k = 2..5
    // = 1280 + 206, 310, 413, 516; width 620 / 7 = 88.
    QTest::newRow("1920x1080") << QSize(1920, 1080)
                               << ControlLayout{
                                      .window = QRect(0, 0, 1920, 1080),
                                      .vehicleList = QRect(20, 20, 1240, 332),
                                      .entryList = QRect(20, 452, 1850, 498),
                                      .summaryBox = QRect(1300, 20, 580, 332),
                                      .categoryButtons = {QRect(20, 362, 213, 80),
                                                          QRect(233, 362, 213, 80),
                                                          QRect(446, 362, 213, 80),
                                                          QRect(660, 362, 213, 80),
                                                          QRect(873, 362, 213, 80)},
                                      .buttonFrame = QRect(1280, 347, 615, 100),
                                      .progress = QRect(1300, 382, 177, 40),
                                      .exportButton = QRect(1486, 362, 88, 80),
                                      .settingsButton = QRect(1590, 362, 88, 80),
                                      .saveButton = QRect(1693, 362, 88, 80),
                                      .exitButton = QRect(1796, 362, 88, 80),
                                      .entryColumnWidths = {192, 320, 240, 240, 240},
                                  };

    // 768 mod 5 = 3. c = 2 × 455 = 910, d = 1536 / 5 = 307 (2 × (768 / 5) would be 306),
    // m = 1366 − 910 − 20 = 436.
    // Lists and box: 910 − 40 = 870, 307 − 100 = 207; entry list y 327, 1366 − 70 = 1296,
    // 768 − 307 − 150 = 311; summary box x 930, 1366 − 910 − 60 = 396.
    // Radios: y 237, x = (i × 910) / 6 + 20 = 20, 171, 323, 475, 626; width 910 / 6 = 151.
    // Frame (910, 222, 431, 100); progress (930, 257), width 872 / 7 = 124.
    // Buttons: x = 910 + 872 / 6, 1308 / 6, 1744 / 6, 2180 / 6 = 910 + 145, 218, 290, 363;
    // width 436 / 7 = 62. Entry columns 1366 / 10, / 6, / 8 = 136, 227, 170.
    QTest::newRow("1366x768") << QSize(1366, 768)
                              << ControlLayout{
                                     .window = QRect(0, 0, 1366, 768),
                                     .vehicleList = QRect(20, 20, 870, 207),
                                     .entryList = QRect(20, 327, 1296, 311),
                                     .summaryBox = QRect(930, 20, 396, 207),
                                     .categoryButtons = {QRect(20, 237, 151, 80),
                                                         QRect(171, 237, 151, 80),
                                                         QRect(323, 237, 151, 80),
                                                         QRect(475, 237, 151, 80),
                                                         QRect(626, 237, 151, 80)},
                                     .buttonFrame = QRect(910, 222, 431, 100),
                                     .progress = QRect(930, 257, 124, 40),
                                     .exportButton = QRect(1055, 237, 62, 80),
                                     .settingsButton = QRect(1128, 237, 62, 80),
                                     .saveButton = QRect(1200, 237, 62, 80),
                                     .exitButton = QRect(1273, 237, 62, 80),
                                     .entryColumnWidths = {136, 227, 170, 170, 170},
                                 };

    // 1024 mod 5 = 4 and 1280 mod 3 = 2. c = 2 × 426 = 852 ((2 × 1280) / 3 would be 853),
    // d = 2048 / 5 = 409 (2 × (1024 / 5) would be 408), m = 1280 − 852 − 20 = 408.
    // Lists and box: 852 − 40 = 812, 409 − 100 = 309; entry list y 429, 1280 − 70 = 1210,
    // 1024 − 409 − 150 = 465; summary box x 872, 1280 − 852 − 60 = 368.
    // Radios: y 339, x = (i × 852) / 6 + 20 = 20, 162, 304, 446, 588; width 852 / 6 = 142.
    // Frame (852, 324, 403, 100); progress (872, 359), width 816 / 7 = 116.
    // Buttons: x = 852 + 816 / 6, 1224 / 6, 1632 / 6, 2040 / 6 = 852 + 136, 204, 272, 340;
    // width 408 / 7 = 58. Entry columns 1280 / 10, / 6, / 8 = 128, 213, 160.
    QTest::newRow("1280x1024") << QSize(1280, 1024)
                               << ControlLayout{
                                      .window = QRect(0, 0, 1280, 1024),
                                      .vehicleList = QRect(20, 20, 812, 309),
                                      .entryList = QRect(20, 429, 1210, 465),
                                      .summaryBox = QRect(872, 20, 368, 309),
                                      .categoryButtons = {QRect(20, 339, 142, 80),
                                                          QRect(162, 339, 142, 80),
                                                          QRect(304, 339, 142, 80),
                                                          QRect(446, 339, 142, 80),
                                                          QRect(588, 339, 142, 80)},
                                      .buttonFrame = QRect(852, 324, 403, 100),
                                      .progress = QRect(872, 359, 116, 40),
                                      .exportButton = QRect(988, 339, 58, 80),
                                      .settingsButton = QRect(1056, 339, 58, 80),
                                      .saveButton = QRect(1124, 339, 58, 80),
                                      .exitButton = QRect(1192, 339, 58, 80),
                                      .entryColumnWidths = {128, 213, 160, 160, 160},
                                  };

    // 1001 mod 3 = 2. c = 2 × 333 = 666, d = 1402 / 5 = 280, m = 1001 − 666 − 20 = 315.
    // Lists and box: 626, 180; entry list y 300, 931, 701 − 280 − 150 = 271; summary box
    // x 686, 1001 − 666 − 60 = 275. Radios: y 210, x = 111 × i + 20; width 111.
    // Frame (666, 195, 310, 100); progress (686, 230), width 630 / 7 = 90.
    // Buttons: x = 666 + 630 / 6, 945 / 6, 1260 / 6, 1575 / 6 = 666 + 105, 157, 210, 262;
    // width 315 / 7 = 45. Entry columns 1001 / 10, / 6, / 8 = 100, 166, 125.
    QTest::newRow("1001x701") << QSize(1001, 701)
                              << ControlLayout{
                                     .window = QRect(0, 0, 1001, 701),
                                     .vehicleList = QRect(20, 20, 626, 180),
                                     .entryList = QRect(20, 300, 931, 271),
                                     .summaryBox = QRect(686, 20, 275, 180),
                                     .categoryButtons = {QRect(20, 210, 111, 80),
                                                         QRect(131, 210, 111, 80),
                                                         QRect(242, 210, 111, 80),
                                                         QRect(353, 210, 111, 80),
                                                         QRect(464, 210, 111, 80)},
                                     .buttonFrame = QRect(666, 195, 310, 100),
                                     .progress = QRect(686, 230, 90, 40),
                                     .exportButton = QRect(771, 210, 45, 80),
                                     .settingsButton = QRect(823, 210, 45, 80),
                                     .saveButton = QRect(876, 210, 45, 80),
                                     .exitButton = QRect(928, 210, 45, 80),
                                     .entryColumnWidths = {100, 166, 125, 125, 125},
                                 };
}

void TestLayout::computesTheLayout() {
    QFETCH(QSize, screen);
    QFETCH(ControlLayout, expected);
    // No window is made here: the result depends on the two numbers alone, so a failure in this
    // test cannot come from fonts, styles or the fixture.
    const ControlLayout l = ComputeControlLayout(screen.width(), screen.height());

    // Compared on its own because NamedRects leaves it out.
    QCOMPARE(l.window, expected.window);
    const auto computed = NamedRects(l);
    const auto wanted = NamedRects(expected);
    // Both lists come from NamedRects, so they have the same length and order and one index fits
    // both.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // The name is compared together with its rectangle, so that a failure can tell which
        // control is wrong and not just an index.
        QCOMPARE(computed[i], wanted[i]);
    }
    // Widths are screen width / 10, / 6 and three times / 8, truncating: 1920 gives 192, 320 and
    // 240. On 1001 the divisions leave remainders, and 100, 166 and 125 show that they are
    // dropped, not rounded: 1001 / 6 is 166.83.
    QCOMPARE(l.entryColumnWidths, expected.entryColumnWidths);
}

void TestLayout::placesTheRealControls() {
    QFETCH(QSize, screen);
    QFETCH(ControlLayout, expected);
    // The fixture takes the row's size as its screen, so it has to be built anew for each row, and
    // before the window starts: the layout follows from that size.
    WindowFixture fixture(screen);
    CGARAGIONADlg& window = fixture.Start();

    // The controls' rectangles start from the window's corner, so the window itself has to sit at
    // the screen's origin for them to be screen positions too.
    QCOMPARE(window.pos(), QPoint(0, 0));
    QCOMPARE(window.frameGeometry().size(), screen); // offscreen windows have no frame
    for (const auto& [name, rect] : NamedRects(expected)) {
        // findChild searches the whole tree below the window, so a control is found however deep
        // it is nested, and the result is null when no widget of that name exists.
        const auto* widget = window.findChild<QWidget*>(name);
        // Ends the test with the missing name as its message; without this stop the next line
        // would go through a null pointer.
        QVERIFY2(widget != nullptr, qPrintable(name));
        // geometry() is relative to the widget's parent, while the expected rectangles are
        // relative to the window. They agree only while each control's parent has its origin at
        // the window's. Making the buttons children of buttonFrame, for example, would shift their
        // geometry by the frame's corner and fail here though nothing moved on the screen.
        QCOMPARE(std::pair(name, widget->geometry()), std::pair(name, rect));
    }
    QCOMPARE(window.ColumnWidths(), expected.entryColumnWidths);
}

// Column widths for a client width w, with f = w / 5: f / 2, 2 × f, f, f and
// w − 4 × f − f / 2 − 30.
void TestLayout::insertsTheVehicleColumns_data() {
    QTest::addColumn<int>("clientWidth");
    // The last column takes what the others leave, so the five always add up to w − 30: 123 + 494
    // + 247 + 247 + 95 = 1206 = 1236 − 30. The row 1003 is the one that tells 2 × f = 400 from (2
    // × w) / 5 = 401.
    QTest::addColumn<ColumnWidths>("widths");
    // f = 247: 123, 494, 247, 247, 1236 − 988 − 123 − 30 = 95.
    QTest::newRow("1236") << 1236 << ColumnWidths{123, 494, 247, 247, 95};
    // f = 200: 100, 400, 200, 200, 1003 − 800 − 100 − 30 = 73.
    QTest::newRow("1003") << 1003 << ColumnWidths{100, 400, 200, 200, 73};
    // f = 173: 86, 346, 173, 173, 866 − 692 − 86 − 30 = 58.
    QTest::newRow("866") << 866 << ColumnWidths{86, 346, 173, 173, 58};
}

void TestLayout::insertsTheVehicleColumns() {
    QFETCH(int, clientWidth);
    QFETCH(ColumnWidths, widths);
    using A = ReportListView::Align;
    // First the pure function at the row's width, with no list involved.
    const std::array<VehicleColumn, 5> columns = VehicleListColumns(clientWidth);
    // Headings and alignments are the same for every width; only the widths come from the row.
    const std::array<VehicleColumn, 5> expected = {{
        {QStringLiteral("Targa"), A::Left, widths[0]},
        {QStringLiteral("Tipo"), A::Left, widths[1]},
        {QStringLiteral("Immatricolazione"), A::Center, widths[2]},
        {QStringLiteral("Intestatario"), A::Left, widths[3]},
        {QStringLiteral("kW"), A::Center, widths[4]},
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
    // The expected values come from the same function, now fed with the list's own width, because
    // that width depends on the frame and style of the real control. This part therefore checks
    // that the columns were put into the list as computed, not the arithmetic, and it does not use
    // the row's clientWidth.
    const std::array<VehicleColumn, 5> real = VehicleListColumns(list.ClientWidth());
    // Checked before the loop, which asks the list for columns 0 to 4 by index.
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
