// What the keys act on is what the window shows as chosen: moving the
// highlight with the keyboard chooses the row as a click does, a category
// click puts the keyboard in the entry list, the blank vehicle row shows the
// deadlines, Shift+F10 opens the context menu as the Menu key does, and the
// summary box is for reading only.

#include "support/entry_register.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Written in this order, the three vehicles take rows 0, 1 and 2 and the blank row comes after
// them at 3. The rows and captions expected below rest on that order.
const VehicleTexts kPanda = {u"AB123CD", u"Panda", u"01/02/2010", u"Rossi", u"40"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"15/03/2015", u"Bianchi", u"85"};
const VehicleTexts kClio = {u"IL789MN", u"Clio", u"", u"Verdi", u"55"};
const EntryTexts kOil = {u"10/01/2024", u"Olio", u"80,00", u"10000", u""};
const EntryTexts kTyres = {u"10/02/2024", u"Gomme", u"300,00", u"12000", u""};

// The object names of the actions of the context menu that opens while
// `open` runs, separators left out; empty when no menu opened.
QStringList MenuOpenedBy(const std::function<void()>& open) {
    QStringList names;
    // The shot is set before open() runs, since a menu that blocks in its own event loop lets
    // nothing after the call run until it closes. The timer fires inside that loop, reads the
    // names and closes the menu, so open() can return.
    QTimer::singleShot(0, [&names] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                names << action->objectName();
            }
        }
        menu->close();
    });
    open();
    // If open() came back without running an event loop, the shot is still pending. It has to fire
    // here, while names exists, because the lambda holds a reference to it.
    QApplication::processEvents();
    return names;
}

} // namespace

// QtTest runs each private slot as a test of its own and calls a slot ending in _data first, to
// fill the table its namesake then runs through row by row. The tests share no state: each builds
// its own WindowFixture and writes its register before Start(), so the order they run in does not
// matter.
class TestWindowChoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyboardMovesChooseTheVehicle_data();
    void keyboardMovesChooseTheVehicle();
    void deleteAsksAboutTheHighlightedVehicle();
    void keyboardMovesChooseTheEntry();
    void categoryClickPutsTheKeyboardInTheEntryList_data();
    void categoryClickPutsTheKeyboardInTheEntryList();
    void shiftF10OpensTheContextMenu();
    void summaryBoxIsForReading();
};

void TestWindowChoice::keyboardMovesChooseTheVehicle_data() {
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 1 << "GARAGIONA: EF456GH - Golf";
    QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 1 << "GARAGIONA: EF456GH - Golf";
    QTest::newRow("Home") << 2 << int(Qt::Key_Home) << 0 << "GARAGIONA: AB123CD - Panda";
    // The page keys move by the height of the view, so landing on the first or last row expects
    // the view to be tall enough for this short list.
    QTest::newRow("Page Up") << 2 << int(Qt::Key_PageUp) << 0 << "GARAGIONA: AB123CD - Panda";
    // The blank row is no vehicle: the caption names none.
    QTest::newRow("End") << 0 << int(Qt::Key_End) << 3 << "GARAGIONA";
    QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << 3 << "GARAGIONA";
}

void TestWindowChoice::keyboardMovesChooseTheVehicle() {
    QFETCH(int, clicked);
    QFETCH(int, key);
    QFETCH(int, chosen);
    QFETCH(QString, caption);
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf, kClio}));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();
    // The click gives the key a known row to start from: Down after a click on row 0 must choose
    // row 1.
    ClickRow(list, clicked);

    QTest::keyClick(&list, static_cast<Qt::Key>(key));

    // The window's own idea of the chosen vehicle is compared, not the list's current row, so a
    // highlight that moves alone fails the test.
    QCOMPARE(window.SelectedVehicle(), chosen);
    QCOMPARE(window.windowTitle(), caption);
}

void TestWindowChoice::deleteAsksAboutTheHighlightedVehicle() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda, kGolf, kClio}));
    // Kept to show that a refused delete leaves the file byte for byte as it was.
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();
    ClickRow(list, 0);
    // The click chose the Panda and Down moves on to the Golf. A Delete that still acted on the
    // clicked row would name AB123CD in its question.
    QTest::keyClick(&list, Qt::Key_Down);

    // The answer is queued first because the question is asked while the key press is being
    // handled.
    fixture.prompts.QueueAnswer(false);
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(fixture.prompts.questions.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.questions[0].text,
             QStringLiteral("Eliminare il veicolo EF456GH (Golf) senza spese?"));
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);

    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&list, Qt::Key_Delete);
    // Two vehicles and the blank one remain, which makes 3, both in memory and in the file read
    // back.
    QCOMPARE(window.Vehicles().size(), std::size_t{3});
    QCOMPARE(ReadRegister(fixture.dir.DataFile()).size(), std::size_t{3});
    // The Clio has moved up from index 2 to 1, so the Golf is the one that went.
    QCOMPARE(window.Vehicles()[1]->m_text[CRecDx::Targa], std::u16string(u"IL789MN"));
}

void TestWindowChoice::keyboardMovesChooseTheEntry() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Manutenzione, {kOil, kTyres});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    ClickCategory(window, Category::Manutenzione);
    ReportListView& entries = fixture.EntryList();

    // The category click leaves the blank entry current at row 2, after the oil at 0 and the tyres
    // at 1. Up therefore reaches 1, and Home 0.
    QTest::keyClick(&entries, Qt::Key_Up);
    QCOMPARE(window.SelectedEntry(), 1);
    QTest::keyClick(&entries, Qt::Key_Home);
    QCOMPARE(window.SelectedEntry(), 0);

    // Enter opens the form on the entry the keys chose.
    QString date;
    // Queued before Enter is pressed, as the form is handled during the key press. The handler
    // copies the first field out and rejects the form, so no entry changes.
    fixture.prompts.QueueForm([&date](QDialog& form) {
        date = FormEdit(form, 0)->text();
        form.reject();
    });
    QTest::keyClick(&entries, Qt::Key_Return);
    // The two entries differ in their dates: 10/02/2024 here would mean that the form opened on
    // the tyres.
    QCOMPARE(date, QStringLiteral("10/01/2024"));
}

void TestWindowChoice::categoryClickPutsTheKeyboardInTheEntryList_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard (Space on the button)") << true;
}

void TestWindowChoice::categoryClickPutsTheKeyboardInTheEntryList() {
    QFETCH(bool, byKeyboard);
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Carburante, {kOil});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    auto* fuel = window.findChild<QRadioButton*>(QStringLiteral("radioCarburante"));
    if (byKeyboard) {
        // Focus starts on the button, so the check below passes only if the click really moves it
        // to the list.
        fuel->setFocus();
        QTest::keyClick(fuel, Qt::Key_Space);
    } else {
        // On the round button itself, which takes the click.
        QTest::mouseClick(fuel, Qt::LeftButton, Qt::NoModifier, QPoint(8, fuel->height() / 2));
    }

    ReportListView& entries = fixture.EntryList();
    // focusWidget() gives the child that holds the focus within this window, even when the window
    // is not the active one on the desktop.
    QCOMPARE(window.focusWidget(), &entries);
    QCOMPARE(entries.currentIndex().row(), 1); // the blank entry

    // Enter opens a new entry of the category, not the vehicle's form.
    QString plateField = QStringLiteral("not opened");
    // The starting text "not opened" keeps a form that never appeared from passing for one with an
    // empty first field.
    fixture.prompts.QueueForm([&plateField](QDialog& form) {
        plateField = FormEdit(form, 0)->text();
        form.reject();
    });
    QTest::keyClick(&entries, Qt::Key_Return);
    // A blank entry has an empty first field, while the vehicle's form would show its plate,
    // AB123CD.
    QCOMPARE(plateField, QString());
}

void TestWindowChoice::shiftF10OpensTheContextMenu() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();
    ClickRow(list, 0);

    const QStringList windowMenu =
        MenuOpenedBy([&list] { QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier); });
    // On failure the message lists the names that were found; an empty list means that no menu
    // opened.
    QVERIFY2(windowMenu.contains(QStringLiteral("undoAction")), qPrintable(windowMenu.join(',')));
    QVERIFY(windowMenu.contains(QStringLiteral("remindersAtLogin")));

    // The summary box has a menu of its own.
    auto* summary = window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"));
    summary->setFocus();
    const QStringList boxMenu =
        MenuOpenedBy([summary] { QTest::keyClick(summary, Qt::Key_F10, Qt::ShiftModifier); });
    // Qt gives this object name to the Copy action of its standard text menu.
    QVERIFY2(boxMenu.contains(QStringLiteral("edit-copy")), qPrintable(boxMenu.join(',')));
}

// Text typed there would be saved nowhere: the box takes none, and its menu
// offers only what applies to reading.
void TestWindowChoice::summaryBoxIsForReading() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    auto* summary = window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"));
    const QString shown = summary->toPlainText();
    // The bound value is kept besides the text on show, because reading the controls back could
    // change it even if the box looked the same.
    const std::u16string bound = window.SummaryText();

    summary->setFocus();
    // Letters, Return and Delete try the three ways of editing: inserting text, breaking a line
    // and removing a character.
    QTest::keyClicks(summary, QStringLiteral("uno"));
    QTest::keyClick(summary, Qt::Key_Return);
    QTest::keyClick(summary, Qt::Key_Delete);
    QCOMPARE(summary->toPlainText(), shown);
    window.ReadBackBoundValues();
    QVERIFY(window.SummaryText() == bound);

    // Read-only must not go as far as inert: without this flag the text could not be selected from
    // the keyboard to be copied.
    QVERIFY(summary->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    // The caller owns the menu Qt creates here, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(summary->createStandardContextMenu());
    QStringList names;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            names << action->objectName();
        }
    }
    // The whole list is compared, order included, so an extra Cut, Paste or Undo fails the test.
    QCOMPARE(names, (QStringList{"edit-copy", "select-all"}));
}

QTEST_MAIN(TestWindowChoice)
#include "test_window_choice.moc"
