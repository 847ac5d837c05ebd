// The entry list in the main window: columns by category, rows with the fuel
// figures, caption, selection of the last row and the recorded entry row.

#include "support/entry_register.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Small registers are written to disk, loaded by the main window and opened by clicks on a
// category and a vehicle; the tests then read back columns, rows, caption and summary. Two kinds
// of selection are kept apart: the rows marked in the list, which a refill sets to the last row,
// and the entry row the window has recorded, which a click on a row sets and a refill leaves
// alone. Tests with a twin ending in _data run once for each row of that table.
const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Mario Rossi", u"44"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"03/04/2015", u"Giulia Bianchi", u"81"};

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace

class TestEntryList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithBolloColumnsAndNoRows();
    void columnsByCategory_data();
    void columnsByCategory();
    void fuelFigures_data();
    void fuelFigures();
    void hiddenTextsOfBolloStayInTheRecord();
    void captionNamesVehicleAndBlankVehicleShowsTheDeadlines();
    void lastRowSelectedAfterFill();
    void progressStopsFull_data();
    void progressStopsFull();
    void clickRecordsHighestSelectedRow();
    void selectedEntrySurvivesRefillsAndOtherVehicles();
    void categoryBeforeAnyVehicleMarksEveryVehicleRow();
    void fuelColumnsKeepReadableWidthWhenStoredWidthsAreTooWide();
};

void TestEntryList::startsWithBolloColumnsAndNoRows() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& window = fixture.Start();
    const QString caption = window.windowTitle();

    QCOMPARE(fixture.EntryList().GetColumnCount(), 3);
    QCOMPARE(fixture.EntryList().GetItemCount(), 0);
    QCOMPARE(window.windowTitle(), caption);
    // The prefix with the colon introduces the plate and name of a chosen vehicle, and none is
    // chosen yet.
    QVERIFY(!caption.startsWith(QStringLiteral("GARAGIONA: ")));
}

// The headings build on each other: Km is added for Revisione and Manutenzione, and the fuel
// entries get three more columns after it.
void TestEntryList::columnsByCategory_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("headings");
    const QStringList three = {"Data", "Descrizione", "Importo"};
    const QStringList four = three + QStringList{"Km"};
    const QStringList seven = four + QStringList{"Euro/Litro", "Km/Euro", "Km/Litro"};
    QTest::newRow("Bollo") << int(Category::Bollo) << three;
    QTest::newRow("Revisione") << int(Category::Revisione) << four;
    QTest::newRow("Assicurazione") << int(Category::Assicurazione) << three;
    QTest::newRow("Manutenzione") << int(Category::Manutenzione) << four;
    QTest::newRow("Carburante") << int(Category::Carburante) << seven;
}

// No vehicle is clicked: the columns follow from the category alone and must be right even while
// the list is empty.
void TestEntryList::columnsByCategory() {
    QFETCH(int, category);
    QFETCH(QStringList, headings);
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.EntryList();

    ClickCategory(window, static_cast<Category>(category));

    QCOMPARE(window.CurrentCategory(), category);
    QCOMPARE(list.GetColumnCount(), int(headings.size()));
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        QCOMPARE(list.GetColumnHeading(c), headings[c]);
        // Column 1 is Descrizione, the one column aligned left.
        const auto expected = c == 1 ? ReportListView::Align::Left : ReportListView::Align::Center;
        QVERIFY2(list.GetColumnAlign(c) == expected, qPrintable(headings[c]));
    }
    // The first four columns take the stored width of their position, whatever the category. Bollo
    // and Assicurazione have three columns, hence the limit; the cast gives std::min two arguments
    // of the same type.
    for (int c = 0; c < std::min(4, int(list.GetColumnCount())); ++c) {
        QCOMPARE(list.GetColumnWidth(c), window.ColumnWidths()[std::size_t(c)]);
    }
    if (list.GetColumnCount() == 7) {
        const auto& w = window.ColumnWidths();
        // The three fuel columns share equally what the four stored widths and 30 pixels leave
        // over. With a client width of 800 and stored widths adding up to 500, each gets (800 -
        // 500 - 30) / 3 = 90; the division drops any remainder.
        const int f = (list.ClientWidth() - w[0] - w[1] - w[2] - w[3] - 30) / 3;
        // The comparison below holds only while there is space left to share. The opposite case
        // has its own test at the end.
        QVERIFY(f > 0);
        for (int c = 4; c < 7; ++c) {
            QCOMPARE(list.GetColumnWidth(c), f);
        }
    }
}

void TestEntryList::fuelFigures_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("nextKm");
    QTest::addColumn<QString>("kmPerEuro");
    QTest::addColumn<QString>("kmPerLitre");
    QTest::newRow("600 km on 50 euro at 1,500") << "50,00"
                                                << "10600"
                                                << "12,00"
                                                << "18,00";
    QTest::newRow("zero amount") << "0,00"
                                 << "10600"
                                 << "0,00"
                                 << "0,00";
    QTest::newRow("empty amount") << ""
                                  << "10600"
                                  << "0,00"
                                  << "0,00";
    QTest::newRow("lower next reading") << "50,00"
                                        << "9400"
                                        << "-12,00"
                                        << "-18,00";
    // A fill-up without a reading is no end of a stretch: the first row has
    // no next fill-up to count to.
    QTest::newRow("empty next reading") << "50,00"
                                        << ""
                                        << ""
                                        << "";
    QTest::newRow("thousands") << "1,00"
                               << "11500"
                               << "1.500,00"
                               << "2.250,00";
    QTest::newRow("next reading with a thousands point") << "50,00"
                                                         << "10.600"
                                                         << "12,00"
                                                         << "18,00";
    QTest::newRow("one km less on 1.000 euro is no -0,00") << "1.000,00"
                                                           << "9999"
                                                           << "0,00"
                                                           << "0,00";
}

void TestEntryList::fuelFigures() {
    QFETCH(QString, amount);
    QFETCH(QString, nextKm);
    QFETCH(QString, kmPerEuro);
    QFETCH(QString, kmPerLitre);
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    // The second entry only lends its Km to the first. Its own amount and price differ from the
    // first's, so a mix-up of the two rows would change the figures.
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"01/03/2024", u"Pieno", amount.toStdU16String(), u"10000", u"1,500"},
                {u"15/03/2024", u"Pieno", u"40,00", nextKm.toStdU16String(), u"1,600"}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.EntryList();

    ClickCategory(window, Category::Carburante);
    ClickRow(fixture.VehicleList(), 0);

    QCOMPARE(list.GetItemCount(), 3);
    QCOMPARE(RowTexts(list, 0),
             (QStringList{"01/03/2024", "Pieno", amount, "10000", "1,500", kmPerEuro, kmPerLitre}));
    // Row 1 is followed by the blank entry, and row 2 is that entry, so neither has a next reading
    // to reckon with. Their figures stay empty instead of showing 0,00.
    for (int row = 1; row < 3; ++row) {
        QCOMPARE(list.GetItemText(row, 5), QString());
        QCOMPARE(list.GetItemText(row, 6), QString());
    }
    // The reading is shown as it was typed: 10.600 keeps its point although it is reckoned as
    // 10600.
    QCOMPARE(list.GetItemText(1, 3), nextKm);
}

// Bollo shows three of an entry's five texts. The other two must survive loading and display, or
// the next save would lose them.
void TestEntryList::hiddenTextsOfBolloStayInTheRecord() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo,
               {{u"15/03/2024", u"Tassa", u"183,50", u"12345", u"9,99"}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);

    QCOMPARE(RowTexts(fixture.EntryList(), 0), (QStringList{"15/03/2024", "Tassa", "183,50"}));
    const EntryTexts stored = EntryAt(window.Vehicles(), 0, Category::Bollo, 0);
    QCOMPARE(Q(stored[3]), QStringLiteral("12345"));
    QCOMPARE(Q(stored[4]), QStringLiteral("9,99"));
}

// What is shown is what is chosen: the blank row is no vehicle, so the
// caption names none and the box shows the deadlines, as at the start.
void TestEntryList::captionNamesVehicleAndBlankVehicleShowsTheDeadlines() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda, kGolf});
    // The second entry, dated 15/03/2025, is the one the deadlines have to name once no vehicle is
    // shown.
    AddEntries(
        *vehicles[0], Category::Bollo,
        {{u"15/03/2024", u"Tassa", u"183,50", u"", u""}, {u"15/03/2025", u"Tassa", u"", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    // The second vehicle is clicked first, so that the next click has to replace a caption already
    // set.
    ClickRow(fixture.VehicleList(), 1);
    QCOMPARE(window.windowTitle(), QStringLiteral("GARAGIONA: EF456GH - Golf"));
    ClickRow(fixture.VehicleList(), 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("GARAGIONA: AB123CD - Utilitaria"));
    const std::u16string summary = window.SummaryText();
    QCOMPARE(fixture.EntryList().GetItemCount(), 3);

    QVERIFY(summary.find(u"SPESE BOLLO") != std::u16string::npos);

    ClickRow(fixture.VehicleList(), 2); // the trailing blank vehicle

    // The blank row is recorded as selected like any other, so the index alone does not say that
    // there is a vehicle behind it.
    QCOMPARE(window.SelectedVehicle(), 2);
    QCOMPARE(fixture.EntryList().GetItemCount(), 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("GARAGIONA"));
    QVERIFY(window.SummaryText().find(u"15/03/2025 - SCADENZA BOLLO: AB123CD") !=
            std::u16string::npos);
    // The deadlines must replace the expenses of the vehicle shown before, not follow them.
    QVERIFY(window.SummaryText().find(u"SPESE BOLLO") == std::u16string::npos);
}

void TestEntryList::lastRowSelectedAfterFill() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Manutenzione,
               {{u"01/01/2024", u"Tagliando", u"200,00", u"1000", u""},
                {u"01/02/2024", u"Gomme", u"400,00", u"2000", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, Category::Manutenzione);
    ClickRow(fixture.VehicleList(), 0);

    ReportListView& list = fixture.EntryList();
    QCOMPARE(list.GetItemCount(), 3);
    QCOMPARE(list.GetNextSelectedItem(-1), 2);
    // Nothing is selected after row 2, and the search above met no row before it, so it is the
    // only one.
    QCOMPARE(list.GetNextSelectedItem(2), -1);
    QCOMPARE(list.GetSelectionMark(), 2);
    // Selection, selection mark and current index are separate in the view. Keyboard movement
    // starts from the current index, so it has to follow to the last row too.
    QCOMPARE(list.currentIndex().row(), 2);
    QCOMPARE(window.SelectedEntry(), -1); // a refill records no row
}

// The rows count the blank entry: 2 entries make 3 rows, and the bar ends at 3. With 149 entries
// the 150 rows end at 100.
void TestEntryList::progressStopsFull_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("position");
    QTest::newRow("3 rows") << 2 << 3;
    QTest::newRow("150 rows") << 149 << 100;
}

void TestEntryList::progressStopsFull() {
    QFETCH(int, entries);
    QFETCH(int, position);
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    for (int i = 0; i < entries; ++i) {
        vehicles[0]->SetEntryText(Category::Bollo, i, 0, u"01/01/2024");
        vehicles[0]->SetEntryText(Category::Bollo, i, 2, u"10,00");
    }
    vehicles[0]->EnsureBlankEntry(Category::Bollo);
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);

    QCOMPARE(fixture.EntryList().GetItemCount(), entries + 1);
    // The bar is found by its object name; under another name findChild returns null and the test
    // would crash here.
    QCOMPARE(window.findChild<QProgressBar*>(QStringLiteral("progress"))->value(), position);
}

// The last click falls on row 1, between the two already selected, which tells the highest
// selected row from the one clicked last.
void TestEntryList::clickRecordsHighestSelectedRow() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo,
               {{u"01/01/2022", u"A", u"1,00", u"", u""},
                {u"01/01/2023", u"B", u"2,00", u"", u""},
                {u"01/01/2024", u"C", u"3,00", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);

    ClickRow(fixture.EntryList(), 0);
    QCOMPARE(window.SelectedEntry(), 0);
    ClickRow(fixture.EntryList(), 2, Qt::ControlModifier);
    QCOMPARE(window.SelectedEntry(), 2);
    ClickRow(fixture.EntryList(), 1, Qt::ControlModifier);
    QCOMPARE(window.SelectedEntry(), 2); // rows 0, 1 and 2 selected: the highest counts
}

void TestEntryList::selectedEntrySurvivesRefillsAndOtherVehicles() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda, kGolf});
    AddEntries(
        *vehicles[0], Category::Bollo,
        {{u"01/01/2023", u"A", u"1,00", u"", u""}, {u"01/01/2024", u"B", u"2,00", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    ClickRow(fixture.EntryList(), 1);
    QCOMPARE(window.SelectedEntry(), 1);

    ClickCategory(window, Category::Carburante);
    QCOMPARE(window.SelectedEntry(), 1);
    // The second vehicle was given no entries, yet the recorded row stays 1. The number may
    // therefore point past the rows now shown.
    ClickRow(fixture.VehicleList(), 1);
    QCOMPARE(window.SelectedEntry(), 1);

    // A click below the last row selects nothing and keeps the recorded row.
    ReportListView& list = fixture.EntryList();
    // Item views receive mouse events through their viewport. The point lies 5 pixels above its
    // lower edge, which is free of rows because the list is short.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, list.viewport()->height() - 5));
    QCOMPARE(list.GetNextSelectedItem(-1), -1);
    QCOMPARE(window.SelectedEntry(), 1);
}

// A category clicked with no vehicle chosen selects all three rows of the vehicle list, the blank
// one included, and leaves the entry list empty.
void TestEntryList::categoryBeforeAnyVehicleMarksEveryVehicleRow() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf}));
    CGARAGIONADlg& window = fixture.Start();

    ClickCategory(window, Category::Revisione);

    QCOMPARE(fixture.EntryList().GetColumnCount(), 4);
    QCOMPARE(fixture.EntryList().GetItemCount(), 0);
    ReportListView& vehicles = fixture.VehicleList();
    QCOMPARE(vehicles.GetItemCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // Searching from the row before must find this very row, so a gap in the selection fails
        // at its place.
        QCOMPARE(vehicles.GetNextSelectedItem(row - 1), row);
    }
}

void TestEntryList::fuelColumnsKeepReadableWidthWhenStoredWidthsAreTooWide() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.EntryList();
    // Revisione has just the four columns whose widths are stored, so widening one here also takes
    // space from the fuel columns.
    ClickCategory(window, Category::Revisione);

    // The user widens a column and "Salva" stores the widths.
    list.horizontalHeader()->resizeSection(1, list.ClientWidth() + 500);
    window.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    ClickCategory(window, Category::Carburante);

    const auto& w = window.ColumnWidths();
    // Confirms the premise: the space to share is negative, so the usual division cannot give a
    // usable width.
    QVERIFY(list.ClientWidth() - w[0] - w[1] - w[2] - w[3] - 30 < 0);
    const QFontMetrics metrics = list.horizontalHeader()->fontMetrics();
    for (int c = 4; c < 7; ++c) {
        // Wider than its heading in the header's own font is the measure of readable here.
        QVERIFY2(list.GetColumnWidth(c) > metrics.horizontalAdvance(list.GetColumnHeading(c)),
                 qPrintable(list.GetColumnHeading(c)));
    }
}

// QTEST_MAIN defines main(), so this file has to be linked into a program of its own.
QTEST_MAIN(TestEntryList)
#include "test_entry_list.moc"
