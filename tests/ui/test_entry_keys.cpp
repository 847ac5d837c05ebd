// The keys of the entry list: Delete, Insert, Ctrl+C and Ctrl+V, each saving
// the register and refilling the list as it should.

#include "platform/record_text.h"
#include "support/entry_register.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

namespace {

// Simulated clicks and key presses drive a main window whose register lies in the fixture's
// folder, and the results are compared in the window's vehicles, in the file read back from disk
// and in the list's rows. StartOnNamedEntries writes the register, starts the window and opens
// Manutenzione, so that a description alone tells which entry moved or vanished. An answer to the
// confirmation question has to be queued before the key is pressed. To prove whether a key saves,
// a test deletes the data file first and looks whether it comes back.
const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Mario Rossi", u"44"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"03/04/2015", u"Giulia Bianchi", u"81"};

// Entries whose Descrizione names them: "E0", "E1", ...
void AddNamedEntries(CRecDx& vehicle, Category category, int count) {
    for (int i = 0; i < count; ++i) {
        vehicle.SetEntryText(category, i, 0, u"01/01/2024");
        std::u16string name = u"E";
        // The number is a single character, so count can be at most 10: i = 9 gives '9', but i =
        // 10 would give ':'.
        name.push_back(char16_t(u'0' + i));
        vehicle.SetEntryText(category, i, 1, name);
        vehicle.SetEntryText(category, i, 2, u"10,00");
    }
    // The list ends with a blank entry, so count entries show as count + 1 rows.
    vehicle.EnsureBlankEntry(category);
}

// Takes the window's vehicles as well as a register read back from disk. The blank last entry is
// included, which is why the expected lists end with "".
QStringList Descriptions(const VehicleArray& vehicles, int vehicle, Category category) {
    QStringList names;
    for (const auto& entry : vehicles[std::size_t(vehicle)]->Entries(category)) {
        names << RecordText(entry.m_text[1]);
    }
    return names;
}

// As a QStringList the texts can be compared in one QCOMPARE, which reports the index of the first
// difference.
QStringList Texts(const EntryTexts& texts) {
    QStringList list;
    for (const std::u16string& text : texts) {
        list << QString::fromStdU16String(text);
    }
    return list;
}

// A window showing Manutenzione of the first vehicle, with `count` named entries.
CGARAGIONADlg& StartOnNamedEntries(WindowFixture& fixture, int count) {
    VehicleArray vehicles = MakeRegister({kPanda});
    AddNamedEntries(*vehicles[0], Category::Manutenzione, count);
    // The register has to be on disk before Start, because the window loads it while starting.
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, Category::Manutenzione);
    // Choosing the vehicle fills the list and leaves its last, blank row selected. A test that
    // needs no selection must clear it.
    ClickRow(fixture.VehicleList(), 0);
    return window;
}

} // namespace

class TestEntryKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deleteRemovesEverySelectedRow();
    void deleteAnsweredNoWritesNothing();
    void deleteWithoutSelectionStillSaves();
    void deleteOnTheBlankRowDoesNothing();
    void insertPutsBlankEntryBeforeSelectedRow();
    void insertWithoutSelectionInsertsNothing();
    void copyFromFuelPastesAllTextsIntoAnotherVehicle();
    void copyPutsTheTextsOnTheClipboardTabSeparated();
    void pasteGoesToHighestSelectedRow();
    void pasteBeforeAnyCopyChangesNothing();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
};

// Rows 1, 2 and 4 of E0 to E4 are deleted, which must leave E0, E3 and the blank entry. Unadjusted
// indices would show here: once row 1 is gone, index 2 already means E3, and E2 would stay in its
// place.
void TestEntryKeys::deleteRemovesEverySelectedRow() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnNamedEntries(fixture, 5); // six rows with the blank one
    ReportListView& list = fixture.EntryList();
    QCOMPARE(list.GetItemCount(), 6);

    ClickRow(list, 1);
    // With Control the click adds the row to the selection; a plain click would replace it.
    ClickRow(list, 2, Qt::ControlModifier);
    ClickRow(list, 4, Qt::ControlModifier);
    // The question is asked and answered inside keyClick, so the answer must be waiting by then.
    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&list, Qt::Key_Delete);

    QCOMPARE(fixture.prompts.questions.size(), std::size_t(1));
    QCOMPARE(fixture.prompts.questions[0].text,
             QStringLiteral("Eliminare 3 spese di Manutenzione?"));
    QVERIFY(fixture.prompts.questions[0].icon == UserPrompts::Icon::None);
    // With No preselected, an Enter pressed out of habit keeps the entries.
    QVERIFY(fixture.prompts.questions[0].preselected == UserPrompts::DefaultAnswer::No);
    const QStringList left = {"E0", "E3", ""};
    QCOMPARE(Descriptions(window.Vehicles(), 0, Category::Manutenzione), left);
    QCOMPARE(Descriptions(ReadRegister(fixture.dir.DataFile()), 0, Category::Manutenzione), left);
    QCOMPARE(list.GetItemCount(), 3);
    QCOMPARE(list.GetItemText(1, 1), QStringLiteral("E3"));
}

void TestEntryKeys::deleteAnsweredNoWritesNothing() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnNamedEntries(fixture, 3);
    ReportListView& list = fixture.EntryList();
    ClickRow(list, 1);
    // The window has already loaded the register, so it can do without the file. Any save from
    // here on would create it again, which also reveals a save that writes unchanged contents.
    QVERIFY(QFile::remove(fixture.dir.DataFile()));

    fixture.prompts.QueueAnswer(false);
    QTest::keyClick(&list, Qt::Key_Delete);

    QCOMPARE(fixture.prompts.questions.size(), std::size_t(1));
    // The parentheses around the list are needed: the preprocessor would take the commas between
    // the braces as separators of macro arguments.
    QCOMPARE(Descriptions(window.Vehicles(), 0, Category::Manutenzione),
             (QStringList{"E0", "E1", "E2", ""}));
    QVERIFY(!QFile::exists(fixture.dir.DataFile()));
    QCOMPARE(list.GetItemCount(), 4);
}

void TestEntryKeys::deleteWithoutSelectionStillSaves() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnNamedEntries(fixture, 2);
    ReportListView& list = fixture.EntryList();
    // Without this the blank row selected by the fill would be the one to delete.
    list.clearSelection();
    QVERIFY(QFile::remove(fixture.dir.DataFile()));

    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&list, Qt::Key_Delete);

    const QStringList all = {"E0", "E1", ""};
    QCOMPARE(Descriptions(window.Vehicles(), 0, Category::Manutenzione), all);
    // The file was removed above, so it can be read here only because the key press saved the
    // register again.
    QCOMPARE(Descriptions(ReadRegister(fixture.dir.DataFile()), 0, Category::Manutenzione), all);
}

void TestEntryKeys::deleteOnTheBlankRowDoesNothing() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnNamedEntries(fixture, 2); // three rows with the blank one
    ReportListView& list = fixture.EntryList();
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    const QAction* undoAction = window.findChild<QAction*>(QStringLiteral("undoAction"));
    QVERIFY(undoAction != nullptr);
    const QString undo = undoAction->text();
    ClickRow(list, 2);

    QTest::keyClick(&list, Qt::Key_Delete);

    QVERIFY(fixture.prompts.questions.empty());
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
    QCOMPARE(Descriptions(window.Vehicles(), 0, Category::Manutenzione),
             (QStringList{"E0", "E1", ""}));
    QCOMPARE(undoAction->text(), undo); // no undo step for nothing

    // With an entry selected beside it, the entry alone goes.
    ClickRow(list, 0, Qt::ControlModifier);
    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(fixture.prompts.questions.size(), std::size_t(1));
    QCOMPARE(fixture.prompts.questions[0].text,
             QStringLiteral("Eliminare 1 spesa di Manutenzione?"));
    QCOMPARE(Descriptions(ReadRegister(fixture.dir.DataFile()), 0, Category::Manutenzione),
             (QStringList{"E1", ""}));
}

// The blank entry takes index 2 of the selected row, and E2 moves to row 3. Five rows become six,
// without a question.
void TestEntryKeys::insertPutsBlankEntryBeforeSelectedRow() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnNamedEntries(fixture, 4); // five rows
    ReportListView& list = fixture.EntryList();
    ClickRow(list, 2);

    QTest::keyClick(&list, Qt::Key_Insert);

    QVERIFY(fixture.prompts.questions.empty());
    const QStringList rows = {"E0", "E1", "", "E2", "E3", ""};
    QCOMPARE(Descriptions(window.Vehicles(), 0, Category::Manutenzione), rows);
    QCOMPARE(Descriptions(ReadRegister(fixture.dir.DataFile()), 0, Category::Manutenzione), rows);
    QCOMPARE(list.GetItemCount(), 6);
    QCOMPARE(list.GetItemText(3, 1), QStringLiteral("E2"));
}

void TestEntryKeys::insertWithoutSelectionInsertsNothing() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnNamedEntries(fixture, 2);
    ReportListView& list = fixture.EntryList();
    list.clearSelection();

    QTest::keyClick(&list, Qt::Key_Insert);

    QCOMPARE(Descriptions(window.Vehicles(), 0, Category::Manutenzione),
             (QStringList{"E0", "E1", ""}));
}

void TestEntryKeys::copyPutsTheTextsOnTheClipboardTabSeparated() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"05/03/2012", u"Pieno\tself", u"50,00", u"10600", u"1,789"}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    ClickCategory(window, Category::Carburante);
    ReportListView& list = fixture.EntryList();
    QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
    ClickRow(list, 0);

    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("05/03/2012\tPieno self\t50,00\t10600\t1,789"));
}

// Row 0 is copied from the fuel entries of one vehicle and pasted into Revisione of another, so
// the copy must outlive the change of vehicle and of category.
void TestEntryKeys::copyFromFuelPastesAllTextsIntoAnotherVehicle() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda, kGolf});
    AddEntries(*vehicles[0], Category::Carburante,
               {{u"05/03/2012", u"Pieno", u"50,00", u"10600", u"1,789"}});
    // No texts are given, so Revisione holds just its blank entry, the row pasted into below.
    AddEntries(*vehicles[1], Category::Revisione, {});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.EntryList();
    ClickCategory(window, Category::Carburante);
    ClickRow(fixture.VehicleList(), 0);
    ClickRow(list, 0);
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);

    ClickRow(fixture.VehicleList(), 1);
    ClickCategory(window, Category::Revisione);
    QCOMPARE(list.GetItemCount(), 1);
    ClickRow(list, 0);
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);

    const QStringList copied = {"05/03/2012", "Pieno", "50,00", "10600", "1,789"};
    QCOMPARE(Texts(EntryAt(window.Vehicles(), 1, Category::Revisione, 0)), copied);
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(Texts(EntryAt(saved, 1, Category::Revisione, 0)), copied);
    QCOMPARE(Texts(EntryAt(saved, 0, Category::Carburante, 0)), copied);
    // The list, refilled from the reloaded register, ends with a new blank row.
    QCOMPARE(list.GetItemCount(), 2);
    // Revisione shows four columns, so the fifth text, 1,789, is in the record but not in the row.
    QCOMPARE(RowTexts(list, 0), copied.mid(0, 4));
    // The search starts after the given row, so -1 includes row 0. Finding row 1 first shows that
    // the pasted row is not selected.
    QCOMPARE(list.GetNextSelectedItem(-1), 1);
}

// With rows 1 and 2 selected the paste overwrites row 2 alone: E0, E1, E2 becomes E0, E1, E0. The
// second paste fills the blank row 3, and a new blank entry follows it.
void TestEntryKeys::pasteGoesToHighestSelectedRow() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnNamedEntries(fixture, 3);
    ReportListView& list = fixture.EntryList();
    ClickRow(list, 0);
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);

    ClickRow(list, 1);
    ClickRow(list, 2, Qt::ControlModifier);
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    // The copy stays: a second paste into the blank row works as well.
    ClickRow(list, 3);
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(Descriptions(window.Vehicles(), 0, Category::Manutenzione),
             (QStringList{"E0", "E1", "E0", "E0", ""}));
}

void TestEntryKeys::pasteBeforeAnyCopyChangesNothing() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnNamedEntries(fixture, 2);
    ReportListView& list = fixture.EntryList();
    ClickRow(list, 1);
    QVERIFY(QFile::remove(fixture.dir.DataFile()));

    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);

    // All five texts are compared, since pasting an empty copy would blank the row.
    QCOMPARE(Texts(EntryAt(window.Vehicles(), 0, Category::Manutenzione, 1)),
             (QStringList{"01/01/2024", "E1", "10,00", "", ""}));
    QVERIFY(!QFile::exists(fixture.dir.DataFile()));
}

// Qt Test calls this before otherKeysDoNothing and then runs that test once for each row added
// here.
void TestEntryKeys::otherKeysDoNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("C without Control") << int(Qt::Key_C) << int(Qt::NoModifier);
    QTest::newRow("V without Control") << int(Qt::Key_V) << int(Qt::NoModifier);
    // The arrow may move the selection, but it must not touch the entries or the file.
    QTest::newRow("arrow up") << int(Qt::Key_Up) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
}

void TestEntryKeys::otherKeysDoNothing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnNamedEntries(fixture, 2);
    ReportListView& list = fixture.EntryList();
    ClickRow(list, 0);
    // Something must have been copied first: a V wrongly accepted without Control would then turn
    // E1 into E0 and be noticed.
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    ClickRow(list, 1);
    QVERIFY(QFile::remove(fixture.dir.DataFile()));

    QTest::keyClick(&list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QVERIFY(fixture.prompts.questions.empty());
    QCOMPARE(Descriptions(window.Vehicles(), 0, Category::Manutenzione),
             (QStringList{"E0", "E1", ""}));
    QVERIFY(!QFile::exists(fixture.dir.DataFile()));
}

// Q_OBJECT stands in a .cpp file here, so the generated .moc file has to be included after the
// class.
QTEST_MAIN(TestEntryKeys)
#include "test_entry_keys.moc"
