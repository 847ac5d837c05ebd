// Enter in a list opens the form on the selected row, as a double click does;
// anywhere else (the summary box too, which is for reading) it does nothing, and
// it never closes the window.

#include "support/entry_register.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Mario Rossi", u"44"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"03/04/2015", u"Giulia Bianchi", u"81"};

} // namespace

class TestEnterKey : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enterInAListOpensTheFormOnTheSelectedRow_data();
    void enterInAListOpensTheFormOnTheSelectedRow();
    void enterWithoutASelectedRowOpensNothing();
    void enterAfterArrowsOnTheCategoriesOpensTheBlankRow();
    void enterElsewhereDoesNothing_data();
    void enterElsewhereDoesNothing();
};

// `firstField` is the first text of the second row, because the test moves down from row 0 to row
// 1 before pressing Enter: the plate "EF456GH" in the vehicle list, the date "02/01/2024" in the
// entry list. A form opened on row 0 would show "AB123CD" or "01/01/2024" instead.
void TestEnterKey::enterInAListOpensTheFormOnTheSelectedRow_data() {
    QTest::addColumn<bool>("entryList");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("firstField");
    QTest::newRow("vehicle list, Return") << false << int(Qt::Key_Return) << "EF456GH";
    QTest::newRow("vehicle list, keypad Enter") << false << int(Qt::Key_Enter) << "EF456GH";
    QTest::newRow("entry list, Return") << true << int(Qt::Key_Return) << "02/01/2024";
}

void TestEnterKey::enterInAListOpensTheFormOnTheSelectedRow() {
    QFETCH(bool, entryList);
    QFETCH(int, key);
    QFETCH(QString, firstField);
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda, kGolf});
    AddEntries(
        *vehicles[1], Category::Bollo,
        {{u"01/01/2024", u"E0", u"10,00", u"", u""}, {u"02/01/2024", u"E1", u"20,00", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = entryList ? fixture.EntryList() : fixture.VehicleList();
    if (entryList) {
        // The entries belong to the second vehicle only, so its row has to be clicked before the
        // entry list has dates to show.
        ClickRow(fixture.VehicleList(), 1);
    }
    // The row is chosen with the keyboard only: the arrow keys move the selection.
    list.setFocus();
    list.clearSelection();
    list.SetItemState(0, ReportListView::Selected | ReportListView::Focused);
    QTest::keyClick(&list, Qt::Key_Down);

    QString shown;
    // The answer is queued before the key press, because the form opens while the key is being
    // handled. If no form opens, `shown` stays empty and the comparison below fails.
    fixture.prompts.QueueForm([&shown](QDialog& form) {
        shown = FormEdit(form, 0)->text();
        ClickCancel(form);
    });
    QTest::keyClick(&list, Qt::Key(key));

    QCOMPARE(fixture.prompts.formTitles, QStringList{QStringLiteral("Inserimento dati")});
    QCOMPARE(shown, firstField);
    QVERIFY(window.isVisible());
    // A rejected `QDialog` has result 0 too, so this check only rules out an accepted one; the
    // visibility check above covers the rejected case.
    QCOMPARE(window.result(), 0);
}

// The list has the focus and holds a vehicle, so the missing selection alone must stop the form.
// No answer is queued, as none should be asked for.
void TestEnterKey::enterWithoutASelectedRowOpensNothing() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();
    list.setFocus();
    list.clearSelection();

    QTest::keyClick(&list, Qt::Key_Return);

    QVERIFY(fixture.prompts.formTitles.isEmpty());
    QVERIFY(window.isVisible());
}

void TestEnterKey::enterAfterArrowsOnTheCategoriesOpensTheBlankRow() {
    WindowFixture fixture;
    VehicleArray vehicles = MakeRegister({kPanda, kGolf});
    AddEntries(*vehicles[1], Category::Revisione, {{u"01/01/2024", u"R0", u"79,00", u"", u""}});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ClickRow(fixture.VehicleList(), 1);
    auto* bollo = window.findChild<QRadioButton*>(QStringLiteral("radioBollo"));
    auto* revisione = window.findChild<QRadioButton*>(QStringLiteral("radioRevisione"));
    QVERIFY(bollo != nullptr && revisione != nullptr);
    bollo->click();
    bollo->setFocus();
    QTest::keyClick(bollo, Qt::Key_Right); // Revisione chosen with the keyboard
    QVERIFY(revisione->isChecked());

    QStringList shown;
    fixture.prompts.QueueForm([&shown](QDialog& form) {
        for (int i = 0; i < 5; ++i) {
            shown << FormEdit(form, i)->text();
        }
        ClickCancel(form);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(fixture.prompts.formTitles, QStringList{QStringLiteral("Inserimento dati")});
    QCOMPARE(shown, (QStringList{"", "", "", "", ""}));
    QCOMPARE(window.CurrentCategory(), int(Category::Revisione));
    QCOMPARE(fixture.EntryList().GetNextSelectedItem(-1), 1); // the blank row after R0
    QVERIFY(window.isVisible());
}

void TestEnterKey::enterElsewhereDoesNothing_data() {
    QTest::addColumn<QString>("widget");
    QTest::newRow("category button") << "radioCarburante";
    QTest::newRow("exit button") << "exitButton";
    QTest::newRow("Salva button") << "saveButton";
}

void TestEnterKey::enterElsewhereDoesNothing() {
    QFETCH(QString, widget);
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    CGARAGIONADlg& window = fixture.Start();
    QWidget* target = window.findChild<QWidget*>(widget);
    // `findChild` looks the widget up by object name and gives null when no widget has it, so a
    // renamed button stops the test here, before it is dereferenced.
    QVERIFY(target != nullptr);
    target->setFocus();

    QTest::keyClick(target, Qt::Key_Return);

    QVERIFY(window.isVisible());
    QCOMPARE(window.result(), 0);
    QVERIFY(fixture.prompts.formTitles.isEmpty());
    QVERIFY(fixture.prompts.messages.empty());
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
}

QTEST_MAIN(TestEnterKey)
#include "test_enter_key.moc"
