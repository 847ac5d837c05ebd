// Undo and redo in the main window: Ctrl+Z brings the register back as it was
// before the last change, with the data file byte for byte; Ctrl+Y and
// Ctrl+Shift+Z make the change again; the context menu names both; a failed
// save leaves the history as it was. And the day's backup made by the first save.

#include "platform/record_text.h"
#include "platform/report_list_view.h"
#include "support/entry_register.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

// These tests save a two-vehicle register in the fixture's folder, start the window on it, and
// drive it with clicks and keys. They then compare three views of one change: the vehicles in
// memory, the bytes of the data file and the texts of the context menu. Row clicks come first,
// because they choose the vehicle a key acts on, and answers or form scripts are queued before the
// action that asks for them. A test that expects a file to be restored reads its bytes before
// making the change.
const VehicleTexts kPanda = {u"AB123CD", u"Panda", u"01/02/2010", u"Rossi", u"40"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"15/03/2015", u"Bianchi", u"85"};
const EntryTexts kBollo = {u"10/01/2024", u"Bollo 2024", u"180,00", u"", u""};
const EntryTexts kFuel = {u"05/03/2024", u"Pieno", u"50,00", u"10600", u"1,789"};

// Order and length count in the comparisons: the blank vehicle at the end of the register shows as
// a final empty string, so two vehicles give three plates.
QStringList Plates(const VehicleArray& vehicles) {
    QStringList plates;
    for (const auto& vehicle : vehicles) {
        plates << RecordText(vehicle->m_text[CRecDx::Targa]);
    }
    return plates;
}

// The Panda with entries in two categories, then the Golf.
void WriteTwoVehicles(const QString& path) {
    VehicleArray vehicles = MakeRegister({kPanda, kGolf});
    AddEntries(*vehicles[0], Category::Bollo, {kBollo});
    // The same fuel entry goes in twice, so a check on index 1 shows that the whole list came back
    // and not just its first entry.
    AddEntries(*vehicles[0], Category::Carburante, {kFuel, kFuel});
    WriteRegister(path, vehicles);
}

// The texts of the context menu's undo and redo items, "-" before a disabled one.
QStringList UndoMenuItems(CGARAGIONADlg& window) {
    QStringList items;
    // The timer has to be set before the event is sent: the menu holds sendEvent until it closes,
    // and this lambda runs meanwhile. That is also why capturing the local list by reference
    // works.
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open the list stays empty, so the caller's comparison fails instead of a
        // null pointer being followed.
        if (menu == nullptr) {
            return;
        }
        // The window's own pair of actions, which the menu shows.
        for (const char* name : {"undoAction", "redoAction"}) {
            // The names drive the outer loop, so undo comes before redo in the result whatever
            // their order in the menu.
            for (const QAction* action : menu->actions()) {
                if (action->objectName() == QLatin1String(name)) {
                    items << (action->isEnabled() ? QString() : QStringLiteral("-")) +
                                 action->text();
                }
            }
        }
        // Closing the menu lets sendEvent below return.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            window.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&window, &event);
    return items;
}

} // namespace

class TestUndoRedo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undoBringsBackADeletedVehicle_data();
    void undoBringsBackADeletedVehicle();
    void undoAfterAnEditGivesTheFileBack();
    void aFailedSaveLeavesTheHistory();
    void salvaAfterAChangeAddsNoStep();
    void theFirstSaveOfTheDayKeepsABackup();
    void aBackupThatCannotBeWrittenIsReportedOnce();
};

void TestUndoRedo::undoBringsBackADeletedVehicle_data() {
    QTest::addColumn<bool>("inEntryList"); // where the focus is for Ctrl+Z and the redo key
    QTest::addColumn<bool>("shiftZ");      // Ctrl+Shift+Z rather than Ctrl+Y
    // The two rows change the focus and the redo key together, so each list and each shortcut is
    // tried once.
    QTest::newRow("vehicle list, Ctrl+Y") << false << false;
    QTest::newRow("entry list, Ctrl+Shift+Z") << true << true;
}

void TestUndoRedo::undoBringsBackADeletedVehicle() {
    QFETCH(bool, inEntryList);
    QFETCH(bool, shiftZ);
    WindowFixture fixture;
    WriteTwoVehicles(fixture.dir.DataFile());
    CGARAGIONADlg& window = fixture.Start();
    ClickCategory(window, Category::Carburante);
    ClickRow(fixture.VehicleList(), 0);
    const QByteArray beforeDelete = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    // A register just loaded has no history: both items are disabled and name no change.
    QCOMPARE(UndoMenuItems(window), (QStringList{"-Annulla", "-Ripeti"}));

    // The deletion asks for confirmation, so the yes must be waiting before the key is pressed.
    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&fixture.VehicleList(), Qt::Key_Delete);
    QCOMPARE(Plates(window.Vehicles()), (QStringList{"EF456GH", ""}));
    const QByteArray afterDelete = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    QCOMPARE(UndoMenuItems(window),
             (QStringList{"Annulla: eliminazione del veicolo AB123CD", "-Ripeti"}));

    ReportListView& list = inEntryList ? fixture.EntryList() : fixture.VehicleList();
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    // The Panda returns to index 0, its old place, rather than being added after the Golf.
    QCOMPARE(Plates(window.Vehicles()), (QStringList{"AB123CD", "EF456GH", ""}));
    // The entries must come back with their vehicle, in both categories that had some.
    QCOMPARE(EntryAt(window.Vehicles(), 0, Category::Bollo, 0), kBollo);
    QCOMPARE(EntryAt(window.Vehicles(), 0, Category::Carburante, 1), kFuel);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), beforeDelete);
    // The vehicle shown after the deletion (the Golf, in the row the Panda
    // left) and the category stay chosen, and the lists show them.
    QCOMPARE(window.SelectedVehicle(), 1);
    QCOMPARE(window.CurrentCategory(), static_cast<int>(Category::Carburante));
    QCOMPARE(fixture.VehicleList().GetItemCount(), 3);
    // The Golf has no fuel entries, so only the blank row shows; the Panda would give three rows,
    // two entries and the blank one.
    QCOMPARE(fixture.EntryList().GetItemCount(), 1);
    QCOMPARE(window.windowTitle(), QStringLiteral("GARAGIONA: EF456GH - Golf"));
    // The description moves from the undo item to the redo item, and with one change in the
    // history nothing is left to undo.
    QCOMPARE(UndoMenuItems(window),
             (QStringList{"-Annulla", "Ripeti: eliminazione del veicolo AB123CD"}));

    QTest::keyClick(&list, shiftZ ? Qt::Key_Z : Qt::Key_Y,
                    shiftZ ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QCOMPARE(Plates(window.Vehicles()), (QStringList{"EF456GH", ""}));
    // Redo must write the same bytes as the deletion did, not just the same plates.
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), afterDelete);
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{0});
}

void TestUndoRedo::undoAfterAnEditGivesTheFileBack() {
    WindowFixture fixture;
    WriteTwoVehicles(fixture.dir.DataFile());
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    const QByteArray beforeEdit = fixture.dir.Read(QStringLiteral("Garagiona.txt"));

    // The script waits in the queue until the double click below opens the form. Only the third
    // text gets a value: 200 is typed and stored as 200,00.
    fixture.prompts.QueueForm([](QDialog& form) {
        FillAndConfirm(form, {std::nullopt, std::nullopt, "200", std::nullopt, std::nullopt});
    });
    ClickRow(fixture.EntryList(), 0);
    DoubleClickRow(fixture.EntryList(), 0);
    QCOMPARE(EntryAt(window.Vehicles(), 0, Category::Bollo, 0)[2], std::u16string(u"200,00"));
    // Without this check the comparison after the undo would also pass if the edit had never
    // reached the file.
    QVERIFY(fixture.dir.Read(QStringLiteral("Garagiona.txt")) != beforeEdit);
    // value(0) gives an empty string when the menu did not open, so the test fails there instead
    // of reading past the end of the list.
    QCOMPARE(UndoMenuItems(window).value(0),
             QStringLiteral("Annulla: modifica di una spesa di Bollo del veicolo AB123CD"));

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), beforeEdit);
    QCOMPARE(EntryAt(window.Vehicles(), 0, Category::Bollo, 0), kBollo);
    // The row on screen must be refreshed too, not only the entry in memory.
    QCOMPARE(RowTexts(fixture.EntryList(), 0).value(2), QStringLiteral("180,00"));
}

void TestUndoRedo::aFailedSaveLeavesTheHistory() {
    WindowFixture fixture;
    WriteTwoVehicles(fixture.dir.DataFile());
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 1);
    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&fixture.VehicleList(), Qt::Key_Delete);
    const QByteArray afterDelete = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    const QByteArray path = QFile::encodeName(fixture.dir.DataFile());

    // A read-only data file makes the save that belongs to the undo fail.
    QVERIFY(::chmod(path.constData(), 0444) == 0);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    // The undo is taken back in memory as well: the Golf stays deleted, so the window and the file
    // still agree.
    QCOMPARE(Plates(window.Vehicles()), (QStringList{"AB123CD", ""}));
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), afterDelete);
    // The step is not used up by the failure, which is what lets the second Ctrl+Z below work.
    QCOMPARE(window.History().UndoSteps(), std::size_t{1});

    // Once the file can be written, the same Ctrl+Z goes through.
    QVERIFY(::chmod(path.constData(), 0644) == 0);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Plates(window.Vehicles()), (QStringList{"AB123CD", "EF456GH", ""}));
    QCOMPARE(window.History().UndoSteps(), std::size_t{0});
}

// Filling in the blank row gives the category a new blank row in memory,
// which "Salva" writes: the change before it is still the one undone, and
// undoing it gives the file back as it was before the change.
void TestUndoRedo::salvaAfterAChangeAddsNoStep() {
    WindowFixture fixture;
    WriteTwoVehicles(fixture.dir.DataFile());
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    const QByteArray beforeEdit = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    const int blankRow = fixture.EntryList().GetItemCount() - 1;
    fixture.prompts.QueueForm([](QDialog& form) {
        FillAndConfirm(form, {"10/01/2025", "Bollo 2025", "190", std::nullopt, std::nullopt});
    });
    ClickRow(fixture.EntryList(), blankRow);
    DoubleClickRow(fixture.EntryList(), blankRow);
    const QByteArray afterEdit = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    QVERIFY(afterEdit != beforeEdit);
    const QString undoEdit =
        QStringLiteral("Annulla: aggiunta di una spesa di Bollo del veicolo AB123CD");
    QCOMPARE(UndoMenuItems(window).value(0), undoEdit);

    window.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    QVERIFY(fixture.dir.Read(QStringLiteral("Garagiona.txt")) != afterEdit);
    QCOMPARE(window.History().UndoSteps(), std::size_t{1});
    QCOMPARE(UndoMenuItems(window).value(0), undoEdit);

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), beforeEdit);
    QCOMPARE(window.History().UndoSteps(), std::size_t{0});
}

void TestUndoRedo::theFirstSaveOfTheDayKeepsABackup() {
    WindowFixture fixture;
    WriteTwoVehicles(fixture.dir.DataFile());
    // Read before the deletion, because the backup must hold the register as it was before the
    // first save and not the result of it.
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    fixture.Start();
    ClickRow(fixture.VehicleList(), 1);
    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&fixture.VehicleList(), Qt::Key_Delete);
    // The fixed clock says 15 June 2024.
    QCOMPARE(fixture.dir.Read(QStringLiteral("backup/Garagiona-2024-06-15.txt")), before);
}

void TestUndoRedo::aBackupThatCannotBeWrittenIsReportedOnce() {
    WindowFixture fixture;
    WriteTwoVehicles(fixture.dir.DataFile());
    // A plain file named backup takes the place of the folder, so no backup can be made inside it.
    QVERIFY(fixture.dir.Write(QStringLiteral("backup"), "un file al posto della cartella"));
    CGARAGIONADlg& window = fixture.Start();
    // Deleting from the bottom up keeps the Panda at row 0 for the second turn. Two deletions mean
    // two saves, each of which meets the blocked backup.
    for (int row : {1, 0}) {
        ClickRow(fixture.VehicleList(), row);
        fixture.prompts.QueueAnswer(true);
        QTest::keyClick(&fixture.VehicleList(), Qt::Key_Delete);
    }
    QCOMPARE(Plates(window.Vehicles()), (QStringList{""}));
    // Both deletions reached the data file: a backup that fails does not stop the save.
    QCOMPARE(Plates(ReadRegister(fixture.dir.DataFile())), (QStringList{""}));
    // Two saves but one message, so the second failure is not reported again.
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QVERIFY2(fixture.prompts.messages[0].text.contains(QStringLiteral("copia di sicurezza")),
             qPrintable(fixture.prompts.messages[0].text));
}

QTEST_MAIN(TestUndoRedo)
#include "test_undo_redo.moc"
