// The vehicle list: rows, choosing a vehicle with the mouse, editing it in
// the vehicle form, deleting it with the Delete key, and saving on every
// change, including a save that fails.

#include "platform/record_text.h"
#include "platform/report_list_view.h"
#include "support/entry_register.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include <sys/stat.h>

namespace {

// The tests act on the vehicle list as a user would and follow a change from the row on screen to
// the vehicles in memory and the register read back from disk. Two states are checked apart: the
// highlighted rows of the list, and the vehicle chosen in the window, which can outlast the
// highlight. Some tests write a register before Start, while others begin with no data file and
// work on the blank row alone. Editing takes a click and then a double click on a row, with the
// form's script already queued.
const VehicleTexts kPanda = {u"AB123CD", u"Panda", u"01/02/2010", u"Rossi", u"40"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"15/03/2015", u"Bianchi", u"85"};
const VehicleTexts kClio = {u"IL789MN", u"Clio", u"", u"Verdi", u"55"};

// Gives the texts the same type as RowTexts, so a whole row can be compared at once.
QStringList Texts(const VehicleTexts& texts) {
    QStringList list;
    for (const auto& text : texts) {
        list << QString::fromStdU16String(text);
    }
    return list;
}

// One empty text for each of the five columns, as the blank row at the end shows them.
const QStringList kEmptyRow = {"", "", "", "", ""};

// Text 0 is the plate, the same text that column 0 of the list shows. The blank vehicle gives an
// empty string at the end.
QStringList Plates(const VehicleArray& vehicles) {
    QStringList plates;
    for (const auto& vehicle : vehicles) {
        plates << RecordText(vehicle->m_text[0]);
    }
    return plates;
}

} // namespace

class TestVehicleList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsOneRowPerVehicleAndTheBlankRow();
    void progressIsFullFromTheHundredthRow_data();
    void progressIsFullFromTheHundredthRow();
    void clickChoosesTheHighestSelectedRow();
    void clickBelowTheRowsKeepsTheChoice();
    void typingPlateAndTipoAddsAnEmptyRowAndWritesTheFile();
    void aPlateWithoutTipoIsRefusedUntilATipoIsTyped();
    void cancelStillSavesAndReloads();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteBeforeAnyClickDeletesNothing();
    void unwritableDataFileKeepsTheChange_data();
    void unwritableDataFileKeepsTheChange();
    void salvaWithoutAChoiceLeavesTheRowsAsTheyWere();
};

void TestVehicleList::showsOneRowPerVehicleAndTheBlankRow() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf}));
    fixture.Start();
    ReportListView& list = fixture.VehicleList();

    QCOMPARE(list.GetItemCount(), 3);
    QCOMPARE(RowTexts(list, 0), Texts(kPanda));
    QCOMPARE(RowTexts(list, 1), Texts(kGolf));
    QCOMPARE(RowTexts(list, 2), kEmptyRow);
    // Loading chooses nothing: -1 stands for no vehicle here, and for no highlighted row in the
    // next check.
    QCOMPARE(fixture.Window().SelectedVehicle(), -1);
    QCOMPARE(list.GetNextSelectedItem(-1), -1);
}

void TestVehicleList::progressIsFullFromTheHundredthRow_data() {
    QTest::addColumn<int>("vehicles");
    QTest::addColumn<int>("position");
    // The bar counts rows and stops at 100: 49 vehicles and the blank row give 50, while 150
    // vehicles make 151 rows and still give 100.
    QTest::newRow("49 vehicles and the blank row") << 49 << 50;
    QTest::newRow("150 vehicles") << 150 << 100;
}

void TestVehicleList::progressIsFullFromTheHundredthRow() {
    QFETCH(int, vehicles);
    QFETCH(int, position);
    WindowFixture fixture;
    VehicleArray many;
    for (int i = 0; i < vehicles; ++i) {
        // The array owns its vehicles, so each turn needs a new one; their texts can all be the
        // same because only the number of rows matters.
        many.push_back(std::make_unique<CRecDx>());
        many.back()->m_text = kGolf;
    }
    WriteRegister(fixture.dir.DataFile(), many);
    CGARAGIONADlg& window = fixture.Start();
    QCOMPARE(fixture.VehicleList().GetItemCount(), vehicles + 1);
    const auto* progress = window.findChild<QProgressBar*>(QStringLiteral("progress"));
    // The value left by the loading can still be read although the bar is hidden by now.
    QCOMPARE(progress->value(), position);
    // Idle, the bar is not on screen.
    QVERIFY(!progress->isVisible());
}

void TestVehicleList::clickChoosesTheHighestSelectedRow() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf, kClio}));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();

    ClickRow(list, 1);
    QCOMPARE(window.SelectedVehicle(), 1);
    QCOMPARE(window.windowTitle(), QStringLiteral("GARAGIONA: EF456GH - Golf"));

    // Ctrl-click on a row above: the higher index stays the choice.
    ClickRow(list, 0, Qt::ControlModifier);
    QCOMPARE(window.SelectedVehicle(), 1);
    // Rows 0, 1 and 2 are now all highlighted, and the highest of them becomes the choice.
    ClickRow(list, 2, Qt::ControlModifier);
    QCOMPARE(window.SelectedVehicle(), 2);

    // Arrow keys move the highlight, and the choice with it.
    ClickRow(list, 0);
    // A plain click drops the other highlights, so the choice can go down again from 2 to 0.
    QCOMPARE(window.SelectedVehicle(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    // The search from -1 returns the first highlighted row, so getting 2 also shows that rows 0
    // and 1 are no longer highlighted.
    QCOMPARE(list.GetNextSelectedItem(-1), 2);
    QCOMPARE(window.SelectedVehicle(), 2);
    QCOMPARE(window.windowTitle(), QStringLiteral("GARAGIONA: IL789MN - Clio"));
}

void TestVehicleList::clickBelowTheRowsKeepsTheChoice() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf, kClio}));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();
    // The clicks land on rows 2 and 0 and the key moves to row 1, so a choice of 1 at the end
    // cannot be a leftover from either click.
    ClickRow(list, 2);
    ClickRow(list, 0);
    QTest::keyClick(&list, Qt::Key_Down); // the highlight and the choice on row 1

    // A click below the last row selects nothing and keeps the choice.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, list.viewport()->height() - 2));
    // From here the highlight and the choice differ: no row is highlighted, yet the window still
    // shows the vehicle at row 1.
    QCOMPARE(list.GetNextSelectedItem(-1), -1);
    QCOMPARE(window.SelectedVehicle(), 1);
    QCOMPARE(window.windowTitle(), QStringLiteral("GARAGIONA: EF456GH - Golf"));
}

void TestVehicleList::typingPlateAndTipoAddsAnEmptyRowAndWritesTheFile() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();
    // With no data file the register starts with the blank vehicle alone.
    QCOMPARE(list.GetItemCount(), 1);

    // The script fills this list by reference while the form is open, so it is declared outside
    // and read only after the double click.
    QStringList labels;
    fixture.prompts.QueueForm([&labels](QDialog& form) {
        // The labels are named label0 to label4, in the order of the form's fields.
        for (int i = 0; i < 5; ++i) {
            labels << form.findChild<QLabel*>(QStringLiteral("label%1").arg(i))->text();
        }
        FillAndConfirm(form, {QStringLiteral("AB123CD"), QStringLiteral("Panda"),
                              QStringLiteral("01/02/2010"), QStringLiteral("Rossi"),
                              QStringLiteral("40")});
    });
    ClickRow(list, 0);
    DoubleClickRow(list, 0);

    QCOMPARE(fixture.prompts.formTitles, QStringList{QStringLiteral("Inserimento dati")});
    QCOMPARE(labels, (QStringList{"Targa", "Tipo", "Immatricolazione", "Intestatario", "kW"}));
    // Once the blank vehicle has a plate and a tipo, a new blank one is added below it, so the
    // count goes from 1 to 2.
    QCOMPARE(list.GetItemCount(), 2);
    QCOMPARE(RowTexts(list, 0), Texts(kPanda));
    QCOMPARE(RowTexts(list, 1), kEmptyRow);
    QCOMPARE(window.Vehicles().size(), std::size_t{2});

    // Reading the file back shows that confirming the form saved the register, with no separate
    // save, and that the new blank vehicle is stored too.
    const VehicleArray stored = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(Plates(stored), (QStringList{"AB123CD", ""}));
    QVERIFY(stored[0]->m_text == kPanda);
    QVERIFY(fixture.prompts.messages.empty());
}

void TestVehicleList::aPlateWithoutTipoIsRefusedUntilATipoIsTyped() {
    WindowFixture fixture;
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();

    bool refused = false;
    bool cursorInTipo = false;
    fixture.prompts.QueueForm([&](QDialog& form) {
        FillAndConfirm(form, {QStringLiteral("AB123CD"), {}, {}, {}, {}});
        refused = form.isVisible();
        cursorInTipo = QApplication::focusWidget() == FormEdit(form, 1);
        TypeInto(form, 1, QStringLiteral("Moto"));
        ClickOk(form);
    });
    ClickRow(list, 0);
    DoubleClickRow(list, 0);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QVERIFY(refused);
    QVERIFY(cursorInTipo);
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.messages[0].text, QStringLiteral("Il Tipo è obbligatorio."));
    // The vehicle, and the new blank row after it.
    QCOMPARE(list.GetItemCount(), 2);
    QCOMPARE(RowTexts(list, 0), (QStringList{"AB123CD", "Moto", "", "", ""}));
    QCOMPARE(RowTexts(list, 1), kEmptyRow);
    QCOMPARE(window.Vehicles().size(), std::size_t{2});
    QCOMPARE(Plates(ReadRegister(fixture.dir.DataFile())), (QStringList{"AB123CD", ""}));
}

void TestVehicleList::cancelStillSavesAndReloads() {
    WindowFixture fixture;
    fixture.Start();
    ReportListView& list = fixture.VehicleList();
    // Starting does not create the data file, so finding it later proves that the cancelled form
    // saved.
    QVERIFY(!QFile::exists(fixture.dir.DataFile()));

    fixture.prompts.QueueForm([](QDialog& form) {
        ActivateForm(form);
        // This plate must be thrown away by Cancel; the empty row checked below shows that it was.
        TypeInto(form, 0, QStringLiteral("AB123CD"));
        ClickCancel(form);
    });
    ClickRow(list, 0);
    DoubleClickRow(list, 0);

    // The blank vehicle alone: count 1, the class, five empty texts, five empty arrays.
    QCOMPARE(QFileInfo(fixture.dir.DataFile()).size(), 44);
    QCOMPARE(list.GetItemCount(), 1);
    QCOMPARE(RowTexts(list, 0), kEmptyRow);
    // The reload rebuilds the rows and leaves none highlighted, although row 0 had been clicked.
    QCOMPARE(list.GetNextSelectedItem(-1), -1);
}

void TestVehicleList::deleteAsksFirst_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("plates");
    QTest::addColumn<QString>("question");
    // Row 1 is tried with both answers and the same question, so the answer alone decides which
    // plates remain.
    QTest::newRow("No") << 1 << false << QStringList{"AB123CD", "EF456GH", "IL789MN", ""}
                        << "Eliminare il veicolo EF456GH (Golf) con 1 spesa?";
    QTest::newRow("Yes") << 1 << true << QStringList{"AB123CD", "IL789MN", ""}
                         << "Eliminare il veicolo EF456GH (Golf) con 1 spesa?";
    // The three spese are one under Revisione and two under Carburante. With the last vehicle
    // gone, the choice at index 2 falls on the blank row.
    QTest::newRow("Yes on the last vehicle") << 2 << true << QStringList{"AB123CD", "EF456GH", ""}
                                             << "Eliminare il veicolo IL789MN (Clio) con 3 spese?";
}

void TestVehicleList::deleteAsksFirst() {
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QStringList, plates);
    QFETCH(QString, question);
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda, kGolf, kClio});
    // Blank entries are not counted; entries of every category are.
    AddEntries(*vehicles[1], Category::Bollo, {{u"01/01/2024", u"Tassa", u"183,50", u"", u""}});
    AddEntries(*vehicles[2], Category::Revisione, {{u"", u"Revisione", u"", u"", u""}});
    // One filled text is enough for an entry to count: the first has only a date, the second an
    // amount and one more text but no date.
    AddEntries(*vehicles[2], Category::Carburante,
               {{u"05/03/2012", u"", u"", u"", u""}, {u"", u"", u"50,00", u"10600", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    // Kept for the No answer, after which the file must not differ by a single byte.
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();

    ClickRow(list, row);
    fixture.prompts.QueueAnswer(yes);
    QTest::keyClick(&list, Qt::Key_Delete);

    QCOMPARE(fixture.prompts.questions.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.questions[0].text, question);
    QVERIFY(fixture.prompts.questions[0].icon == UserPrompts::Icon::None);
    // No is the answer preselected, so confirming without choosing does not delete the vehicle.
    QVERIFY(fixture.prompts.questions[0].preselected == UserPrompts::DefaultAnswer::No);
    QCOMPARE(Plates(window.Vehicles()), plates);
    // The expected plates include the empty one of the blank row, so their number is also the
    // number of rows.
    QCOMPARE(list.GetItemCount(), int(plates.size()));
    for (int i = 0; i < plates.size(); ++i) {
        QCOMPARE(list.GetItemText(i, 0), plates[i]);
    }
    // The choice stays where it was: the next vehicle, or the blank row.
    QCOMPARE(window.SelectedVehicle(), row);
    if (yes) {
        // After a yes the shortened register must be on disk already, since the test never asks
        // for a save.
        QCOMPARE(Plates(ReadRegister(fixture.dir.DataFile())), plates);
    } else {
        QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
    }
}

void TestVehicleList::deleteBeforeAnyClickDeletesNothing() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf}));
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();

    // Focus lets the list receive the key but does not choose a vehicle.
    list.setFocus();
    // A yes is waiting on purpose: if the key did ask, the deletion would go through and the
    // checks below would show it.
    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&list, Qt::Key_Delete);

    // No vehicle is chosen, so nothing would go: no question either.
    QVERIFY(fixture.prompts.questions.empty());
    QCOMPARE(Plates(window.Vehicles()), (QStringList{"AB123CD", "EF456GH", ""}));
    QCOMPARE(list.GetItemCount(), 3);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
}

void TestVehicleList::unwritableDataFileKeepsTheChange_data() {
    QTest::addColumn<bool>("folderInItsPlace");
    // Both rows make the write fail, one through the file's permissions and the other because a
    // folder has taken its name.
    QTest::newRow("read-only data file") << false;
    QTest::newRow("a folder where the data file goes") << true;
}

void TestVehicleList::unwritableDataFileKeepsTheChange() {
    QFETCH(bool, folderInItsPlace);
    WindowFixture fixture;
    const QString dataFile = fixture.dir.DataFile();
    WriteRegister(dataFile, MakeRegister({kPanda, kGolf}));
    // The window loads the register while the file is still readable; only the saving is blocked
    // afterwards.
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();

    if (folderInItsPlace) {
        QVERIFY(QFile::remove(dataFile));
        QVERIFY(QDir(fixture.dir.Path()).mkdir(QStringLiteral("Garagiona.txt")));
    } else {
        // Mode 0444 leaves the file readable, so its content can still be compared after the
        // failed save.
        QVERIFY(::chmod(QFile::encodeName(dataFile).constData(), 0444) == 0);
    }
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));

    fixture.prompts.QueueForm([](QDialog& form) {
        FillAndConfirm(form, {QStringLiteral("ZZ999ZZ"), {}, {}, {}, {}});
    });
    ClickRow(list, 0);
    DoubleClickRow(list, 0);

    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    // The message must name the file that could not be written; its whole text is printed if it
    // does not.
    QVERIFY2(fixture.prompts.messages[0].text.contains(dataFile),
             qPrintable(fixture.prompts.messages[0].text));
    // The failed save does not take the edit back: the new plate stays in the list and in memory,
    // ahead of what the disk holds.
    QCOMPARE(list.GetItemText(0, 0), QStringLiteral("ZZ999ZZ"));
    QCOMPARE(Plates(window.Vehicles()), (QStringList{"ZZ999ZZ", "EF456GH", ""}));
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);

    // Once the file can be written again, the next save writes the change.
    if (folderInItsPlace) {
        // rmdir removes only an empty folder, so this also shows that the failed save left nothing
        // inside it.
        QVERIFY(QDir(fixture.dir.Path()).rmdir(QStringLiteral("Garagiona.txt")));
    } else {
        QVERIFY(::chmod(QFile::encodeName(dataFile).constData(), 0644) == 0);
    }
    // Nothing is typed again: the save writes the change still held in memory.
    window.OnSave();
    // The count is still the one from the failed save, so this save reported nothing.
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(Plates(ReadRegister(dataFile)), (QStringList{"ZZ999ZZ", "EF456GH", ""}));
}

void TestVehicleList::salvaWithoutAChoiceLeavesTheRowsAsTheyWere() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf}));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();

    // Saving must not choose or highlight a row when none was chosen before.
    window.OnSave();
    QCOMPARE(list.GetNextSelectedItem(-1), -1);
    QCOMPARE(window.SelectedVehicle(), -1);

    // With a choice, only its row.
    ClickRow(list, 1);
    // This takes away the highlight but not the choice, so the highlight found below must have
    // been put back by OnSave.
    list.clearSelection();
    window.OnSave();
    QCOMPARE(list.GetNextSelectedItem(-1), 1);
    // Searching on from row 1 finds nothing more, so it is the only row highlighted.
    QCOMPARE(list.GetNextSelectedItem(1), -1);
    // Where no widget has the focus at all, as when the window is not active, the check on the
    // list's focus is passed over.
    QVERIFY(list.hasFocus() || QApplication::focusWidget() == nullptr);
}

QTEST_MAIN(TestVehicleList)
#include "test_vehicle_list.moc"
