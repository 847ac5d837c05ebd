// Paying a deadline proposes the next one: the form opens again as
// "Prossima scadenza", prefilled; OK adds it, and paying and adding are one
// change for Ctrl+Z; Annulla adds nothing; editing a paid entry proposes nothing.

#include "support/entry_register.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Panda", u"01/02/2010", u"Rossi", u"40"};
const EntryTexts kBolloDue = {u"31/01/2025", u"Bollo 2025", u"", u"", u""};
const EntryTexts kBolloPaid = {u"31/01/2025", u"Bollo 2025", u"182,40", u"", u""};
const EntryTexts kBolloNext = {u"31/01/2026", u"Bollo 2026", u"", u"", u""};

// The Panda with its Bollo deadline, the Bollo entries shown.
CGARAGIONADlg& StartOnTheDeadline(WindowFixture& fixture, const EntryTexts& entry) {
    // The register goes to disk before Start, so the window reads it as it would a user's own
    // file. The vehicle is clicked before the category because the entries shown belong to the
    // selected vehicle. The returned window belongs to the fixture and must not be used after it.
    VehicleArray vehicles = MakeRegister({kPanda});
    AddEntries(*vehicles[0], Category::Bollo, {entry});
    WriteRegister(fixture.dir.DataFile(), vehicles);
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    ClickCategory(window, Category::Bollo);
    return window;
}

// The action's text names the change that the next Ctrl+Z would take back, which tells one
// combined step from a plain edit.
QString UndoText(CGARAGIONADlg& window) {
    return window.findChild<QAction*>(QStringLiteral("undoAction"))->text();
}

} // namespace

class TestNextDeadline : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void payingADeadlineProposesTheNextOne();
    void annullaAddsNothing();
    void editingAPaidEntryProposesNothing();
};

void TestNextDeadline::payingADeadlineProposesTheNextOne() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnTheDeadline(fixture, kBolloDue);
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    fixture.prompts.QueueForm([](QDialog& form) {
        FillAndConfirm(form, {std::nullopt, std::nullopt, QStringLiteral("182,40")});
    });
    QStringList proposed;
    fixture.prompts.QueueForm([&proposed](QDialog& form) {
        proposed << FormEdit(form, 0)->text() << FormEdit(form, 1)->text()
                 << FormEdit(form, 2)->text();
        ClickOk(form);
    });

    DoubleClickRow(fixture.EntryList(), 0);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(fixture.prompts.formTitles, (QStringList{QStringLiteral("Inserimento dati"),
                                                      QStringLiteral("Prossima scadenza")}));
    QCOMPARE(proposed,
             (QStringList{QStringLiteral("31/01/2026"), QStringLiteral("Bollo 2026"), QString()}));
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(EntryAt(saved, 0, Category::Bollo, 0), kBolloPaid);
    QCOMPARE(EntryAt(saved, 0, Category::Bollo, 1), kBolloNext);
    QCOMPARE(UndoText(window), QStringLiteral("Annulla: pagamento di una spesa di Bollo del "
                                              "veicolo AB123CD e prossima scadenza"));

    // One step takes back both.
    QTest::keyClick(&fixture.EntryList(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
    QCOMPARE(EntryAt(window.Vehicles(), 0, Category::Bollo, 0), kBolloDue);
}

void TestNextDeadline::annullaAddsNothing() {
    WindowFixture fixture;
    CGARAGIONADlg& window = StartOnTheDeadline(fixture, kBolloDue);
    fixture.prompts.QueueForm([](QDialog& form) {
        FillAndConfirm(form, {std::nullopt, std::nullopt, QStringLiteral("182,40")});
    });
    // Cancels only the second form; the payment confirmed in the first one stays.
    fixture.prompts.QueueForm([](QDialog& form) { ClickCancel(form); });

    DoubleClickRow(fixture.EntryList(), 0);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    const VehicleArray saved = ReadRegister(fixture.dir.DataFile());
    QCOMPARE(EntryAt(saved, 0, Category::Bollo, 0), kBolloPaid);
    // The second entry is blank and counts towards the size of two below: a proposal that had been
    // added would have filled it.
    QCOMPARE(EntryAt(saved, 0, Category::Bollo, 1), EntryTexts{});
    QCOMPARE(saved[0]->Entries(Category::Bollo).size(), std::size_t{2});
    // Without the proposal the step is named as an ordinary edit, not as a payment.
    QCOMPARE(UndoText(window),
             QStringLiteral("Annulla: modifica di una spesa di Bollo del veicolo AB123CD"));
}

void TestNextDeadline::editingAPaidEntryProposesNothing() {
    WindowFixture fixture;
    StartOnTheDeadline(fixture, kBolloPaid);
    // The amount changes from 182,40 to 190,00. Only a change from empty to filled counts as
    // paying, so one form is queued and a second would find no answer.
    fixture.prompts.QueueForm([](QDialog& form) {
        FillAndConfirm(form, {std::nullopt, std::nullopt, QStringLiteral("190,00")});
    });

    DoubleClickRow(fixture.EntryList(), 0);

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(fixture.prompts.formTitles, QStringList{QStringLiteral("Inserimento dati")});
    // Counts the questions that met no scripted answer.
    QCOMPARE(fixture.prompts.unscripted, 0);
}

QTEST_MAIN(TestNextDeadline)
#include "test_next_deadline.moc"
