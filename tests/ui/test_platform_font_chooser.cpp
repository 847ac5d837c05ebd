/*
 * Builds the font dialog from a ChosenFont, drives its widgets by object name and compares what
 * Chosen() gives back, or what the sample label shows. An untouched dialog has to return its
 * initial font even where its lists have no matching entry, and a changed one has to mix the new
 * choices with the values left alone. Sizes are tenths of a point inside and Italian decimal text
 * on the screen, and text that is no usable size disables OK. The helpers reach the widgets even
 * in a const chooser, so tests can change its state without showing it.
 */
#include "platform/font_chooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A wrong name ends the whole run through qFatal, so callers use the result without a null check.
// QVERIFY would not compile here, since it leaves the function with a plain return and this one
// returns a value.
template <typename Widget> Widget* Child(const FontChooser& chooser, const char* name) {
    auto* widget = chooser.findChild<Widget*>(QLatin1String(name));
    if (widget == nullptr)
        qFatal("no widget %s", name);
    return widget;
}

QComboBox* Combo(const FontChooser& chooser, const char* name) {
    return Child<QComboBox>(chooser, name);
}

QCheckBox* Check(const FontChooser& chooser, const char* name) {
    return Child<QCheckBox>(chooser, name);
}

QPushButton* OkButton(const FontChooser& chooser) {
    return chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// QVERIFY2 leaves only this helper: when the text is not in the list the failure is recorded, but
// the calling test goes on with the old choice.
void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

// Values that can each be told from a plain font: a face that is not installed, 10.5 points, the
// lightest weight and two of the three style flags. Underline is not set, so the tests that expect
// it off rely on the default of ChosenFont.
ChosenFont MaroonItalic() {
    ChosenFont font;
    font.faceName = QStringLiteral("Nessun Carattere Simile");
    font.sizeTenths = 105;
    font.weight = 100;
    font.italic = true;
    font.strikeOut = true;
    font.color = QColor(0x80, 0x00, 0x00);
    return font;
}

} // namespace

class TestPlatformFontChooser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheInitialFont();
    void returnsTheInitialFontUntouched_data();
    void returnsTheInitialFontUntouched();
    void returnsWhatIsChosenInItsWidgets();
    void readsSizesInPointsWithHalves_data();
    void readsSizesInPointsWithHalves();
    void drawsTheSampleWithTheChosenFontAndColour();
};

void TestPlatformFontChooser::showsTheInitialFont() {
    const FontChooser chooser(MaroonItalic());
    QCOMPARE(chooser.windowTitle(), QStringLiteral("Carattere"));
    // Italian buttons whether or not Qt's own translation is installed.
    QCOMPARE(OkButton(chooser)->text(), QStringLiteral("OK"));
    QCOMPARE(chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(),
             QStringLiteral("Annulla"));
    // The face is not installed, yet its name has to stay in the box and not give way to a
    // substitute.
    QCOMPARE(Combo(chooser, "faceCombo")->currentText(), QStringLiteral("Nessun Carattere Simile"));
    QCOMPARE(Combo(chooser, "sizeCombo")->currentText(), QStringLiteral("10,5"));
    QCOMPARE(Combo(chooser, "weightCombo")->currentText(), QStringLiteral("Sottile"));
    QVERIFY(Check(chooser, "italicCheck")->isChecked());
    QVERIFY(!Check(chooser, "underlineCheck")->isChecked());
    QVERIFY(Check(chooser, "strikeOutCheck")->isChecked());
    QCOMPARE(Combo(chooser, "colorCombo")->currentText(), QStringLiteral("Marrone"));
    // Only the first eight characters are fixed; the rest of the sample text may change freely.
    QCOMPARE(Child<QLabel>(chooser, "sample")->text().left(8), QStringLiteral("AaBbYyZz"));
}

// Each row holds something that a dialog made of lists could lose: a face that is not installed,
// weight 350 between the usual hundreds, a colour with no common name, a size of 72 points.
void TestPlatformFontChooser::returnsTheInitialFontUntouched_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("sizeTenths");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QColor>("color");
    QTest::newRow("missing face, basic colour")
        << QStringLiteral("Comic Sans Ms Mancante") << 100 << 100 << QColor(Qt::black);
    QTest::newRow("weight outside the list, custom colour")
        << QStringLiteral("Arial") << 95 << 350 << QColor(0x12, 0x34, 0x56);
    QTest::newRow("large size") << QStringLiteral("Arial") << 720 << 900 << QColor(Qt::white);
}

void TestPlatformFontChooser::returnsTheInitialFontUntouched() {
    QFETCH(QString, face);
    QFETCH(int, sizeTenths);
    QFETCH(int, weight);
    QFETCH(QColor, color);
    ChosenFont initial;
    initial.faceName = face;
    initial.sizeTenths = sizeTenths;
    initial.weight = weight;
    initial.underline = true;
    initial.color = color;
    const FontChooser chooser(initial);
    // Nothing is touched between construction and this call, so any difference comes from filling
    // the widgets and reading them back.
    const ChosenFont chosen = chooser.Chosen();
    QCOMPARE(chosen.faceName.toLower(), face.toLower()); // the installed face's own spelling
    QCOMPARE(chosen.sizeTenths, sizeTenths);
    QCOMPARE(chosen.weight, weight);
    QVERIFY(!chosen.italic);
    QVERIFY(chosen.underline);
    QVERIFY(!chosen.strikeOut);
    QCOMPARE(chosen.color, color);
}

void TestPlatformFontChooser::returnsWhatIsChosenInItsWidgets() {
    FontChooser chooser(MaroonItalic());
    chooser.show();
    // The simulated keys and clicks below need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    Combo(chooser, "faceCombo")->setCurrentText(QStringLiteral("Arial"));
    QComboBox* size = Combo(chooser, "sizeCombo");
    // Selects the old "10,5" so that the typed 12 replaces it and is not added to it.
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("12"));
    Choose(Combo(chooser, "weightCombo"), QStringLiteral("Grassetto"));
    // A click toggles: italic was on in the initial font, so it is off afterwards.
    QTest::mouseClick(Check(chooser, "italicCheck"), Qt::LeftButton);
    Choose(Combo(chooser, "colorCombo"), QStringLiteral("Rosso"));
    QTest::mouseClick(OkButton(chooser), Qt::LeftButton);

    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    const ChosenFont chosen = chooser.Chosen();
    QCOMPARE(chosen.faceName, QStringLiteral("Arial"));
    QCOMPARE(chosen.sizeTenths, 120);
    QCOMPARE(chosen.weight, 700);
    QVERIFY(!chosen.italic);
    // Underline and strike-out were never clicked and keep their initial values, off and on.
    QVERIFY(!chosen.underline);
    QVERIFY(chosen.strikeOut);
    QCOMPARE(chosen.color, QColor(0xFF, 0x00, 0x00));
}

void TestPlatformFontChooser::readsSizesInPointsWithHalves_data() {
    QTest::addColumn<QString>("typed");
    // The size is read in points and kept in tenths, with comma or point as the decimal sign. More
    // decimals are rounded: 10,25 × 10 = 102.5 gives 103. The upper limit lies somewhere between
    // the 72 points accepted above and 2000.
    QTest::addColumn<int>("sizeTenths"); // 0: not a size, OK disabled
    QTest::newRow("whole") << QStringLiteral("12") << 120;
    QTest::newRow("half with comma") << QStringLiteral("10,5") << 105;
    QTest::newRow("half with point") << QStringLiteral("10.5") << 105;
    QTest::newRow("spaces around") << QStringLiteral(" 9 ") << 90;
    QTest::newRow("tenths") << QStringLiteral("10,3") << 103;
    QTest::newRow("rounded to tenths") << QStringLiteral("10,25") << 103;
    QTest::newRow("words") << QStringLiteral("dodici") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("negative") << QStringLiteral("-4") << 0;
    QTest::newRow("too large") << QStringLiteral("2000") << 0;
}

void TestPlatformFontChooser::readsSizesInPointsWithHalves() {
    QFETCH(QString, typed);
    QFETCH(int, sizeTenths);
    const FontChooser chooser(MaroonItalic());
    // The box is editable, so this puts in any text, also one that is not in its list, and OK has
    // to follow at once.
    Combo(chooser, "sizeCombo")->setCurrentText(typed);
    QCOMPARE(OkButton(chooser)->isEnabled(), sizeTenths > 0);
    // With OK disabled the dialog cannot be confirmed by it, so what Chosen() gives for a text
    // that is no size is left open.
    if (sizeTenths > 0)
        QCOMPARE(chooser.Chosen().sizeTenths, sizeTenths);
}

void TestPlatformFontChooser::drawsTheSampleWithTheChosenFontAndColour() {
    const FontChooser chooser(MaroonItalic());
    Combo(chooser, "sizeCombo")->setCurrentText(QStringLiteral("14"));
    Choose(Combo(chooser, "weightCombo"), QStringLiteral("Grassetto"));
    Check(chooser, "underlineCheck")->setChecked(true);
    Choose(Combo(chooser, "colorCombo"), QStringLiteral("Blu"));

    const QLabel* sample = Child<QLabel>(chooser, "sample");
    // The label is never shown; its font and palette have to be up to date as soon as a widget
    // changes. Italic and strike-out come from the initial font, the rest from the four changes
    // above.
    QCOMPARE(sample->font().pointSizeF(), 14.0);
    QCOMPARE(sample->font().weight(), QFont::Bold);
    QVERIFY(sample->font().italic());
    QVERIFY(sample->font().underline());
    QVERIFY(sample->font().strikeOut());
    // The text colour is carried by the label's palette, so a style sheet in its place would fail
    // here even if it looked the same.
    QCOMPARE(sample->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
}

QTEST_MAIN(TestPlatformFontChooser)
#include "test_platform_font_chooser.moc"
