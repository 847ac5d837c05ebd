// The record entry form: the entry form tidies date, amount and price as the
// user leaves them; the vehicle form returns what was typed but for its date;
// a text that is not a date is kept and refused; focus and tab order; OK,
// Cancel, Enter and Escape; the layout in dialog units.

#include "support/form_driving.h"
#include "support/window_fixture.h"
#include "ui/record_form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Builds a form with the fixed clock and no scripted prompts, for tests in which no message is
// expected. Tests that look at the messages construct their form themselves.
std::unique_ptr<RecordForm> MakeForm(bool vehicle) {
    if (vehicle) {
        return std::make_unique<CRecd>(FixedNow);
    }
    return std::make_unique<Crec>(FixedNow);
}

// Reads the form's stored value, as its caller would, and not the text in the edit; the tests
// compare both.
QString Value(const RecordForm& form, int i) {
    return QString::fromStdU16String(form.m_value[static_cast<std::size_t>(i)]);
}

// Types into field `field`, then leaves it with Tab; returns what the field shows.
QString TypeAndLeave(RecordForm& form, int field, const QString& typed) {
    // The Tab matters: tidying happens when focus leaves the field, so the returned text is the
    // tidied one.
    TypeInto(form, field, typed);
    QTest::keyClick(FormEdit(form, field), Qt::Key_Tab);
    return FormEdit(form, field)->text();
}

// Runs the form modally; `step` runs inside its modal loop and should end it.
// A step that fails half-way leaves the form open: it is cancelled then.
int RunModally(RecordForm& form, std::function<void()> step) {
    // A zero timer does not fire until exec() below runs its event loop, so the step finds the
    // form open. A failed QVERIFY in the step returns from the step alone, after which the check
    // for visibility still runs and exec() can return.
    QTimer::singleShot(0, &form, [&form, step = std::move(step)] {
        step();
        if (form.isVisible()) {
            form.reject();
        }
    });
    return form.exec();
}

} // namespace

class TestRecordForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tidiesTheDateOnLeavingIt_data();
    void tidiesTheDateOnLeavingIt();
    void keepsWhatIsNotADate_data();
    void keepsWhatIsNotADate();
    void tidiesAmountAndPrice_data();
    void tidiesAmountAndPrice();
    void vehicleFormReturnsTextsAsTyped();
    void vehicleFormNeedsATipo_data();
    void vehicleFormNeedsATipo();
    void enterAtOnceReturnsOkWithTheCallersTexts_data();
    void enterAtOnceReturnsOkWithTheCallersTexts();
    void enterInAnEditTidiesThatField_data();
    void enterInAnEditTidiesThatField();
    void cancelAndEscapeReturnCancel_data();
    void cancelAndEscapeReturnCancel();
    void showsLabelsValuesAndLayout_data();
    void showsLabelsValuesAndLayout();
};

// Day and month are padded to two digits and the separators become slashes. A missing year is
// taken from the clock.
void TestRecordForm::tidiesTheDateOnLeavingIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The fixed clock's year is 2024.
    QTest::newRow("5/3") << "5/3"
                         << "05/03/2024";
    QTest::newRow("5.3.2012") << "5.3.2012"
                              << "05/03/2012";
    QTest::newRow("15-03-2012") << "15-03-2012"
                                << "15/03/2012";
    QTest::newRow("15 03 2012") << "15 03 2012"
                                << "15/03/2012";
    // Two-digit years go to either century: 12 becomes 2012, while 85 below becomes 1985.
    QTest::newRow("15/03/12 (two-digit year)") << "15/03/12"
                                               << "15/03/2012";
    QTest::newRow("1/1/85 (two-digit year)") << "1/1/85"
                                             << "01/01/1985";
    QTest::newRow("15/03/") << "15/03/"
                            << "15/03/2024";
    QTest::newRow("spaces before day and month") << " 7/ 8/1999"
                                                 << "07/08/1999";
    QTest::newRow("31/12/2012") << "31/12/2012"
                                << "31/12/2012";
    // Whatever follows a complete date is dropped.
    QTest::newRow("15/03/2012/x") << "15/03/2012/x"
                                  << "15/03/2012";
    // Four digits are taken as they are: 0012 stays the year 12 and is not widened to 2012.
    QTest::newRow("15/03/0012") << "15/03/0012"
                                << "15/03/0012";
    // An empty date is allowed: it is neither replaced by today nor refused on OK.
    QTest::newRow("empty") << ""
                           << "";
}

void TestRecordForm::tidiesTheDateOnLeavingIt() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // Declared before the form, which holds a pointer to it, so that it is destroyed after the
    // form.
    ScriptedPrompts prompts;
    Crec form(FixedNow, &prompts);
    // Set before show(), when the edits take their texts. A date different from every expected one
    // makes the "empty" row meaningful: the old value really has to go.
    form.m_value[0] = u"01/01/2000";
    form.show();
    QVERIFY(ActivateForm(form));

    QCOMPARE(TypeAndLeave(form, 0, typed), shown);
    // The stored value already follows the edit on leaving the field, before OK is clicked.
    QCOMPARE(Value(form, 0), shown);
    ClickOk(form);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(Value(form, 0), shown);
    QVERIFY(prompts.messages.empty());
}

// A text that is not a date of the calendar is never emptied: the field keeps
// it, OK says so and puts the focus back, and Cancel still ends the form.
void TestRecordForm::keepsWhatIsNotADate_data() {
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<QString>("typed");
    // Two forms times six texts give twelve rows. 31/02/2012 has a day and a month in range and
    // fails on the calendar alone; the others have a number out of range, a missing day or
    // letters.
    for (const bool vehicle : {false, true}) {
        const char* form = vehicle ? "vehicle form" : "entry form";
        for (const char* typed :
             {"32/01/2012", "15/13/2012", "31/02/2012", "domani", "/03/2012", "15/03/abcd"}) {
            QTest::addRow("%s, %s", form, typed) << vehicle << QString::fromLatin1(typed);
        }
    }
}

void TestRecordForm::keepsWhatIsNotADate() {
    QFETCH(bool, vehicle);
    QFETCH(QString, typed);
    // Collects the messages instead of opening a box, which would block the step.
    ScriptedPrompts prompts;
    std::unique_ptr<RecordForm> form;
    if (vehicle) {
        form = std::make_unique<CRecd>(FixedNow, &prompts);
    } else {
        form = std::make_unique<Crec>(FixedNow, &prompts);
    }
    const int dateField = vehicle ? 2 : 0;
    const int result = RunModally(*form, [&] {
        QVERIFY(ActivateForm(*form));
        // Leaving the field must neither change the text nor hold the focus there.
        QCOMPARE(TypeAndLeave(*form, dateField, typed), typed);
        ClickOk(*form);
        // OK was refused, so the modal loop is still running and the checks below see the form as
        // the user would.
        QVERIFY(form->isVisible());
        // Exactly one message in all: a second one, for instance from leaving the field with Tab,
        // would fail here.
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages[0].text, QStringLiteral("Data non valida: ") + typed);
        QCOMPARE(QApplication::focusWidget(), FormEdit(*form, dateField));
        QCOMPARE(FormEdit(*form, dateField)->text(), typed);
        // The whole text is selected, so the user's next key replaces it.
        QCOMPARE(FormEdit(*form, dateField)->selectedText(), typed);
        // The wrong date is still in the field; Cancel must not validate it.
        ClickCancel(*form);
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestRecordForm::tidiesAmountAndPrice_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("amount 1234.5") << 2 << "1234.5"
                                   << "1.234,50";
    QTest::newRow("amount 1234") << 2 << "1234"
                                 << "1.234,00";
    QTest::newRow("amount empty") << 2 << ""
                                  << "";
    QTest::newRow("amount 50,2") << 2 << "50,2"
                                 << "50,20";
    QTest::newRow("amount 1.234,5") << 2 << "1.234,5"
                                    << "1.234,50";
    QTest::newRow("amount not one") << 2 << "circa 50"
                                    << "circa 50";
    QTest::newRow("price 1.789") << 4 << "1.789"
                                 << "1,789";
    QTest::newRow("price 1,789") << 4 << "1,789"
                                 << "1,789";
    QTest::newRow("description untouched") << 1 << "Olio 5.30"
                                           << "Olio 5.30";
    QTest::newRow("km untouched") << 3 << "12.500"
                                  << "12.500";
}

void TestRecordForm::tidiesAmountAndPrice() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Crec form(FixedNow);
    form.show();
    QVERIFY(ActivateForm(form));

    QCOMPARE(TypeAndLeave(form, field, typed), shown);
    // Clicking OK takes the values as shown.
    ClickOk(form);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(Value(form, field), shown);
}

// Four of the texts are ones the entry form would rewrite, among them two dates outside the date
// field. They have to come back exactly as typed, which shows that tidying goes by field and not
// by what the text looks like.
void TestRecordForm::vehicleFormReturnsTextsAsTyped() {
    const QStringList typed = {"5.3.2012", "1234.5", "15-03-2012", "1.789", " 7/ 8/1999"};
    // The registration date alone is tidied, as every date is.
    const QStringList returned = {"5.3.2012", "1234.5", "15/03/2012", "1.789", " 7/ 8/1999"};
    CRecd form(FixedNow);
    form.show();
    QVERIFY(ActivateForm(form));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(TypeAndLeave(form, i, typed[i]), returned[i]);
    }
    // Typed again without a Tab, so the untidied date is in the edit when OK is clicked, and OK
    // itself has to lead to 15/03/2012.
    TypeInto(form, 2, typed[2]); // still in the field when OK is clicked
    ClickOk(form);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Value(form, i), returned[i]);
    }
}

void TestRecordForm::vehicleFormNeedsATipo_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Targa alone") << QStringList{"AB123CD", "", "", "", ""} << true;
    QTest::newRow("blanks for Tipo") << QStringList{"AB123CD", "   ", "", "Rossi", ""} << true;
    QTest::newRow("Intestatario alone") << QStringList{"", "", "", "Rossi", ""} << true;
    QTest::newRow("Targa and Tipo") << QStringList{"AB123CD", "Panda", "", "", ""} << false;
    QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << false;
}

void TestRecordForm::vehicleFormNeedsATipo() {
    QFETCH(QStringList, typed);
    QFETCH(bool, refused);
    ScriptedPrompts prompts;
    CRecd form(FixedNow, &prompts);
    const int result = RunModally(form, [&] {
        QVERIFY(ActivateForm(form));
        for (int i = 0; i < 5; ++i) {
            TypeAndLeave(form, i, typed[i]);
        }
        ClickOk(form);
        if (!refused) {
            return;
        }
        QVERIFY(form.isVisible());
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages[0].text, QStringLiteral("Il Tipo è obbligatorio."));
        QCOMPARE(QApplication::focusWidget(), FormEdit(form, 1));
        // With a Tipo typed where the cursor is, OK takes the vehicle.
        QTest::keyClicks(FormEdit(form, 1), QStringLiteral("Moto"));
        ClickOk(form);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(prompts.messages.size(), (refused ? std::size_t{1} : std::size_t{0}));
    QCOMPARE(Value(form, 0), typed[0]);
}

void TestRecordForm::enterAtOnceReturnsOkWithTheCallersTexts_data() {
    QTest::addColumn<bool>("vehicle");
    QTest::newRow("entry form") << false;
    QTest::newRow("vehicle form") << true;
}

void TestRecordForm::enterAtOnceReturnsOkWithTheCallersTexts() {
    QFETCH(bool, vehicle);
    auto form = MakeForm(vehicle);
    // Texts that the entry form would tidy, had the user left their fields;
    // the date is one already.
    const std::array<std::u16string, 5> given =
        vehicle ? std::array<std::u16string, 5>{u"AB123CD", u"Utilitaria", u"05/03/2012",
                                                u"Mario Rossi", u"44"}
                : std::array<std::u16string, 5>{u"05/03/2012", u"Tagliando", u"1234.5", u"10000",
                                                u"1.789"};
    // `given` stays as a separate copy for the final comparison, since the form may write to
    // m_value.
    form->m_value = given;
    const int result = RunModally(*form, [&form, &given] {
        // Ready to type over the first field.
        QCOMPARE(form->focusWidget(), FormEdit(*form, 0));
        // The selected first text means that typing replaces it.
        QCOMPARE(FormEdit(*form, 0)->selectedText(), QString::fromStdU16String(given[0]));
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // Amount 1234.5 and price 1.789 come back unformatted: OK must not tidy fields that the user
    // never entered.
    QVERIFY(form->m_value == given);
}

void TestRecordForm::enterInAnEditTidiesThatField_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("returned");
    QTest::newRow("date") << 0 << "5.3.2012"
                          << "05/03/2012";
    QTest::newRow("amount") << 2 << "1234.5"
                            << "1.234,50";
    QTest::newRow("price") << 4 << "1.789"
                           << "1,789";
}

// Return is pressed without leaving the field first. The typed text has to be tidied all the same
// before the form closes, so 1234.5 in the amount is returned as 1.234,50.
void TestRecordForm::enterInAnEditTidiesThatField() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, returned);
    Crec form(FixedNow);
    const int result = RunModally(form, [&form, field, typed] {
        QVERIFY(ActivateForm(form));
        TypeInto(form, field, typed);
        QTest::keyClick(FormEdit(form, field), Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(Value(form, field), returned);
}

void TestRecordForm::cancelAndEscapeReturnCancel_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Annulla") << false;
    QTest::newRow("Escape") << true;
}

void TestRecordForm::cancelAndEscapeReturnCancel() {
    QFETCH(bool, escape);
    Crec form(FixedNow);
    const int result = RunModally(form, [&form, escape] {
        QVERIFY(ActivateForm(form));
        // Gives the form a changed text, so that it is closed with an edit pending and not
        // untouched.
        TypeInto(form, 1, QStringLiteral("Bollo"));
        if (escape) {
            // Sent to the edit that has the focus, as a real key would be; it must get from there
            // to the dialog.
            QTest::keyClick(FormEdit(form, 1), Qt::Key_Escape);
        } else {
            ClickCancel(form);
        }
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

// Label widths are in dialog units. The vehicle form's last label is one unit wider than its other
// four, hence the separate column.
void TestRecordForm::showsLabelsValuesAndLayout_data() {
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<int>("labelWidth");
    QTest::addColumn<int>("lastLabelWidth");
    QTest::newRow("entry form") << false << 50 << 50;
    QTest::newRow("vehicle form") << true << 90 << 91;
}

void TestRecordForm::showsLabelsValuesAndLayout() {
    QFETCH(bool, vehicle);
    QFETCH(int, labelWidth);
    QFETCH(int, lastLabelWidth);
    auto form = MakeForm(vehicle);
    // Labels and values are set before show(), which puts them into the widgets. The empty ones
    // check that blank texts are shown as blank.
    form->m_label = {u"Data", u"Descrizione", u"Importo", u"", u""};
    form->m_value = {u"01/02/2012", u"Bollo", u"120,50", u"", u""};
    form->show();

    QCOMPARE(form->windowTitle(), QStringLiteral("Inserimento dati"));
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The labels are found by object name, label0 to label4, so those names are part of what
        // the form has to keep.
        auto* label = form->findChild<QLabel*>(QStringLiteral("label%1").arg(i));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QString::fromStdU16String(form->m_label[k]));
        QCOMPARE(FormEdit(*form, i)->text(), QString::fromStdU16String(form->m_value[k]));
    }
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("okButton"));
    auto* cancel = form->findChild<QPushButton*>(QStringLiteral("cancelButton"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Annulla"));
    QVERIFY(ok->isDefault());
    QCOMPARE(form->focusWidget(), FormEdit(*form, 0));

    // Tab order: the five edits, then OK and Cancel.
    QWidget* first = FormEdit(*form, 0);
    QList<QWidget*> order{first};
    // Follows the focus chain until it comes back to the first edit or seven widgets are
    // collected. The chain also holds widgets that Tab skips, such as the labels, so those are
    // filtered out by their focus policy.
    for (QWidget* w = first->nextInFocusChain(); w != first && order.size() < 7;
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            order << w;
        }
    }
    QCOMPARE(order.size(), 7);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(order[i], FormEdit(*form, i));
    }
    QCOMPARE(order[5], ok);
    QCOMPARE(order[6], cancel);

    // Dialog units of the form's font.
    const QFontMetrics metrics(form->font());
    // A horizontal unit is a quarter of the average character width, a vertical one an eighth of
    // the font height. Adding half the divisor rounds to the nearest pixel: with a width of 7,
    // x(50) is (350 + 2) / 4 = 88, and with a height of 15, y(14) is (210 + 4) / 8 = 26.
    const auto x = [&](int du) { return (du * metrics.averageCharWidth() + 2) / 4; };
    const auto y = [&](int du) { return (du * metrics.height() + 4) / 8; };
    QCOMPARE(form->size(), QSize(x(373), y(112)));
    QCOMPARE(ok->geometry(), QRect(x(316), y(7), x(50), y(14)));
    QCOMPARE(cancel->geometry(), QRect(x(316), y(24), x(50), y(14)));
    // Listed one by one because the spacing is uneven: the edits are 16, 15, 16 and 15 units
    // apart. The labels sit 3 units below the top of their edit, the last one 4.
    const std::array<int, 5> editY = {18, 34, 49, 65, 80};
    const std::array<int, 5> labelY = {21, 37, 52, 68, 84};
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        QCOMPARE(FormEdit(*form, i)->geometry(), QRect(x(104), y(editY[k]), x(194), y(14)));
        auto* label = form->findChild<QLabel*>(QStringLiteral("label%1").arg(i));
        // Width is the one value that depends on the kind of form; positions and heights are
        // shared by both.
        QCOMPARE(label->geometry(),
                 QRect(x(7), y(labelY[k]), x(i == 4 ? lastLabelWidth : labelWidth), y(10)));
    }
}

QTEST_MAIN(TestRecordForm)
#include "test_record_form.moc"
