// A change whose save fails stays in memory, and both lists show it: the rows
// on screen are always the register that the next successful save writes.

#include "platform/record_text.h"
#include "support/entry_register.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Each test writes a register file, starts the window on it, and only then puts a folder in the
// data file's place, because the window has to read the file first. One change is then driven by
// clicks or keys, and its save fails. The tests compare the texts held in memory or shown in the
// lists with the expected ones, so a list that was not refreshed, or a change that was rolled
// back, is noticed.
const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Mario Rossi", u"44"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"03/04/2015", u"Giulia Bianchi", u"81"};

// The Descrizione of every row of the list, and of every entry in memory.
QStringList ShownDescriptions(const ReportListView& list) {
    QStringList names;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        // Column 1 shows the same text that HeldDescriptions takes from m_text[1], so both results
        // can be compared with one expected list.
        names << list.GetItemText(row, 1);
    }
    return names;
}

QStringList HeldDescriptions(const CGARAGIONADlg& window, int vehicle, Category category) {
    QStringList names;
    for (const auto& entry : window.Vehicles()[std::size_t(vehicle)]->Entries(category)) {
        names << RecordText(entry.m_text[1]);
    }
    return names;
}

// Puts a folder where the data file goes, so that every save fails.
void MakeDataFileUnwritable(WindowFixture& fixture) {
    // The file has to go first, since mkdir fails while the name is taken. A failed QVERIFY
    // returns from this helper only, so the calling test still goes on.
    QVERIFY(QFile::remove(fixture.dir.DataFile()));
    // A folder cannot be written as a file even by root, whom a read-only file would not stop.
    QVERIFY(QDir(fixture.dir.Path()).mkdir(QStringLiteral("Garagiona.txt")));
}

enum class Change { EditBlankRow, Delete, Insert, Paste };

} // namespace

class TestFailedSaveLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entryListShowsTheRegisterInMemory_data();
    void entryListShowsTheRegisterInMemory();
    void vehicleDeleteClearsTheEntryList();
};

void TestFailedSaveLists::entryListShowsTheRegisterInMemory_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("expected");
    // Row 2 is the blank row after E0 and E1. Filling it makes a third entry, and a new blank row
    // follows it, hence four texts.
    QTest::newRow("entry form on the blank row")
        << int(Change::EditBlankRow) << QStringList{"E0", "E1", "Nuova", ""};
    // E0 in row 0 goes, E1 moves up to row 0, and the blank row stays last.
    QTest::newRow("Delete") << int(Change::Delete) << QStringList{"E1", ""};
    // The new empty entry goes in front of the chosen row 0, so the list both begins and ends with
    // an empty text.
    QTest::newRow("Insert") << int(Change::Insert) << QStringList{"", "E0", "E1", ""};
    // Pasting overwrites row 1: E1 becomes a second E0 and the number of rows stays at three.
    QTest::newRow("Ctrl+V") << int(Change::Paste) << QStringList{"E0", "E0", ""};
}

void TestFailedSaveLists::entryListShowsTheRegisterInMemory() {
    QFETCH(int, change);
    QFETCH(QStringList, expected);
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(
        *vehicles[0], Category::Manutenzione,
        {{u"01/01/2024", u"E0", u"10,00", u"", u""}, {u"02/01/2024", u"E1", u"20,00", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, Category::Manutenzione);
    ClickRow(fixture.VehicleList(), 0);
    ReportListView& list = fixture.EntryList();
    MakeDataFileUnwritable(fixture);

    switch (Change(change)) {
    case Change::EditBlankRow:
        // The form's answer is queued before the double click that opens the form. "Nuova" goes
        // into the second field, the description.
        fixture.prompts.QueueForm([](QDialog& form) {
            FillAndConfirm(form, {std::nullopt, QStringLiteral("Nuova"), {}, {}, {}});
        });
        ClickRow(list, 2);
        DoubleClickRow(list, 2);
        break;
    case Change::Delete:
        ClickRow(list, 0);
        fixture.prompts.QueueAnswer(true);
        QTest::keyClick(&list, Qt::Key_Delete);
        break;
    case Change::Insert:
        ClickRow(list, 0);
        QTest::keyClick(&list, Qt::Key_Insert);
        break;
    case Change::Paste:
        ClickRow(list, 0);
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
        ClickRow(list, 1);
        QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
        break;
    }

    // Exactly one message shows that the save was tried and failed; without a failure the
    // comparisons below would prove nothing about this case.
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QVERIFY2(fixture.prompts.messages[0].text.contains(fixture.dir.DataFile()),
             qPrintable(fixture.prompts.messages[0].text));
    QCOMPARE(HeldDescriptions(window, 0, Category::Manutenzione), expected);
    QCOMPARE(ShownDescriptions(list), expected);
}

// Deleting the chosen vehicle with a failing save: its entries leave the screen
// as they left memory.
void TestFailedSaveLists::vehicleDeleteClearsTheEntryList() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda, kGolf});
    AddEntries(*vehicles[1], Category::Bollo, {{u"01/01/2024", u"Tassa", u"183,50", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 1);
    // No category is clicked here, so the window lists Bollo from the start. The check also shows
    // that the list was filled before the delete, which gives the empty list at the end its
    // meaning.
    QCOMPARE(ShownDescriptions(fixture.EntryList()), (QStringList{"Tassa", ""}));
    MakeDataFileUnwritable(fixture);

    // The queued yes answers the question that the Delete key brings up.
    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&fixture.VehicleList(), Qt::Key_Delete);

    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(window.Vehicles().size(), std::size_t{2}); // AB123CD and the blank vehicle
    QCOMPARE(fixture.VehicleList().GetItemCount(), 2);
    // The choice now names the blank vehicle, whose entries are never listed.
    QCOMPARE(ShownDescriptions(fixture.EntryList()), QStringList{});
}

// The .moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same unit.
QTEST_MAIN(TestFailedSaveLists)
#include "test_failed_save_lists.moc"
