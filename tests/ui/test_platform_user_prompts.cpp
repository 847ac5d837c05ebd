/*
 * Drives modal dialogs opened through UserPrompts and checks what they show and return. Because
 * the call under test blocks in its own event loop, a test first schedules a helper on a timer,
 * then makes the call. The timer fires inside that nested loop, where the helper finds the active
 * modal widget, records its state and ends it with a click, a key or accept/reject. The call then
 * returns and the recorded values are compared. A helper scheduled after the blocking call would
 * come too late to end it.
 */
#include "platform/user_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `act` on the modal widget as soon as one is open.
void WhenModalOpens(QObject* context, std::function<void(QWidget*)> act) {
    // Polls every 10 ms: when no modal is open yet, the call schedules itself again with a copy of
    // `act`. There is no limit on the attempts, so `act` runs once, whenever a modal finally
    // appears. With `context` as the receiver, Qt drops a pending attempt when that object is
    // destroyed.
    QTimer::singleShot(10, context, [context, act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else
            WhenModalOpens(context, act);
    });
}

// Copy of a box's state, taken while it is open, because the box cannot be counted on after the
// blocking call returns. The initial values are what a test compares against if no box was ever
// seen.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts; // in the order of the standard buttons
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget* parent = nullptr;
};

// Notes what the box shows, then presses `answer`.
void AnswerBox(QObject* context, SeenBox& seen, QMessageBox::StandardButton answer) {
    // `seen` is captured by reference, so the caller's SeenBox must live until the modal call has
    // returned; the tests keep it as a local beside that call.
    WhenModalOpens(context, [&seen, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr)
            return;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        // Walks a fixed order, Ok, Yes, No, rather than the box's layout, which differs between
        // platforms. A Yes/No box therefore gives two texts, Yes first.
        for (const QMessageBox::StandardButton button :
             {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No}) {
            if (box->button(button) != nullptr)
                seen.buttonTexts.append(box->button(button)->text());
        }
        // Turns the button pointer back into its enum value; a box without a default button gives
        // NoButton.
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.parent = box->parentWidget();
        // Comes last, since the click ends the box's event loop. `answer` must be one of the
        // buttons the box has, as button() returns null for others.
        box->button(answer)->click();
    });
}

} // namespace

// QTest::addColumn and QFETCH need these enums as metatypes. The macro specializes a Qt template,
// so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(UserPrompts::Icon)
Q_DECLARE_METATYPE(UserPrompts::DefaultAnswer)

class TestPlatformUserPrompts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsAMessageWithOkOnly_data();
    void showsAMessageWithOkOnly();
    void asksYesOrNo_data();
    void asksYesOrNo();
    void enterAnswersTheDefault_data();
    void enterAnswersTheDefault();
    void aShortMessageShowsItsWholeCaption();
    void runsADialogModally_data();
    void runsADialogModally();
};

// A path under "Esportazione terminata!!": the box is wide enough for the
// caption and the title bar's buttons beside it.
void TestPlatformUserPrompts::aShortMessageShowsItsWholeCaption() {
    // The message passed below is just "/a", so a box sized to its text alone would be narrower
    // than this caption.
    const QString caption = QStringLiteral("Esportazione terminata!!");
    int width = 0;
    WhenModalOpens(this, [&width](QWidget* modal) {
        // Measured before the click, while the box is still laid out on screen.
        width = modal->width();
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    });
    UserPrompts().ShowMessage(nullptr, QStringLiteral("/a"), caption, UserPrompts::Icon::None);
    // Leaves 150 pixels beyond the caption's own width in the application font. The measured width
    // is printed on failure, as the needed one depends on the font.
    QVERIFY2(width >= QFontMetrics(QApplication::font()).horizontalAdvance(caption) + 150,
             qPrintable(QString::number(width)));
}

// One row for each icon value used in the test, so a swapped pair in the mapping, such as Stop
// shown as a warning, fails under its own row name.
void TestPlatformUserPrompts::showsAMessageWithOkOnly_data() {
    QTest::addColumn<UserPrompts::Icon>("icon");
    QTest::addColumn<QMessageBox::Icon>("shown");
    QTest::newRow("stop") << UserPrompts::Icon::Stop << QMessageBox::Critical;
    QTest::newRow("exclamation") << UserPrompts::Icon::Exclamation << QMessageBox::Warning;
    QTest::newRow("information") << UserPrompts::Icon::Information << QMessageBox::Information;
    QTest::newRow("none") << UserPrompts::Icon::None << QMessageBox::NoIcon;
}

void TestPlatformUserPrompts::showsAMessageWithOkOnly() {
    QFETCH(UserPrompts::Icon, icon);
    QFETCH(QMessageBox::Icon, shown);
    // Never shown; it serves as the parent that the box is expected to have.
    QWidget owner;
    SeenBox seen;
    AnswerBox(this, seen, QMessageBox::Ok);
    UserPrompts().ShowMessage(&owner, QStringLiteral("File non esistente"),
                              QStringLiteral("GARAGIONA"), icon);
    QCOMPARE(seen.caption, QStringLiteral("GARAGIONA"));
    QCOMPARE(seen.text, QStringLiteral("File non esistente"));
    QCOMPARE(seen.icon, shown);
    // Compares the whole set of flags, so an extra button beside OK fails too.
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonTexts, QStringList{QStringLiteral("OK")});
    QCOMPARE(seen.parent, &owner);
}

void TestPlatformUserPrompts::asksYesOrNo_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<UserPrompts::DefaultAnswer>("preselected");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    QTest::addColumn<bool>("expected");
    QTest::newRow("yes") << QMessageBox::Yes << UserPrompts::DefaultAnswer::Yes << QMessageBox::Yes
                         << true;
    QTest::newRow("no") << QMessageBox::No << UserPrompts::DefaultAnswer::Yes << QMessageBox::Yes
                        << false;
    // The answer and the default differ here: Yes is clicked while No is preselected, and true is
    // expected. Code that returned the default instead of the clicked button would give false.
    QTest::newRow("yes, No preselected")
        << QMessageBox::Yes << UserPrompts::DefaultAnswer::No << QMessageBox::No << true;
}

void TestPlatformUserPrompts::asksYesOrNo() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(UserPrompts::DefaultAnswer, preselected);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QFETCH(bool, expected);
    QWidget owner;
    SeenBox seen;
    AnswerBox(this, seen, answer);
    // The question runs inside the comparison, so `seen` is filled by the time the checks below
    // read it.
    QCOMPARE(UserPrompts().AskYesNo(&owner, QStringLiteral("Eliminare il contenuto?"),
                                    UserPrompts::Icon::None, preselected),
             expected);
    QCOMPARE(seen.caption, QStringLiteral("Attenzione!!"));
    QCOMPARE(seen.text, QStringLiteral("Eliminare il contenuto?"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    // Italian without Qt's translation, which this test does not install.
    QCOMPARE(seen.buttonTexts, (QStringList{QStringLiteral("&Sì"), QStringLiteral("&No")}));
    QCOMPARE(seen.defaultButton, defaultButton);
    QCOMPARE(seen.parent, &owner);
}

// Enter in a question whose Yes cannot be undone answers No.
void TestPlatformUserPrompts::enterAnswersTheDefault_data() {
    QTest::addColumn<UserPrompts::DefaultAnswer>("preselected");
    QTest::addColumn<bool>("expected");
    QTest::newRow("No preselected") << UserPrompts::DefaultAnswer::No << false;
    QTest::newRow("Yes preselected") << UserPrompts::DefaultAnswer::Yes << true;
}

void TestPlatformUserPrompts::enterAnswersTheDefault() {
    QFETCH(UserPrompts::DefaultAnswer, preselected);
    QFETCH(bool, expected);
    QWidget owner;
    // The key goes to the box and not to one of its buttons, so QDialog's own handling of Return
    // picks the default button. Nothing is clicked, hence the result depends on `preselected`
    // alone: No gives false, Yes gives true.
    WhenModalOpens(this, [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    QCOMPARE(UserPrompts().AskYesNo(&owner, QStringLiteral("Eliminare?"), UserPrompts::Icon::None,
                                    preselected),
             expected);
}

void TestPlatformUserPrompts::runsADialogModally_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("rejected") << false;
}

void TestPlatformUserPrompts::runsADialogModally() {
    QFETCH(bool, accept);
    QDialog dialog;
    bool wasModal = false;
    // Capturing everything by reference is fine here, because RunModal returns after this step has
    // ended the dialog.
    WhenModalOpens(this, [&](QWidget* modal) {
        // Stays false if another widget is the active modal one, which the last check reports.
        wasModal = modal == &dialog;
        accept ? dialog.accept() : dialog.reject();
    });
    // The dialog's own result code has to come back unchanged, for both ways of ending it.
    QCOMPARE(UserPrompts().RunModal(dialog), accept ? QDialog::Accepted : QDialog::Rejected);
    QVERIFY(wasModal);
}

// Supplies a main() with a QApplication, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPlatformUserPrompts)
#include "test_platform_user_prompts.moc"
