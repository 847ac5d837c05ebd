// The "Impostazioni" command and the control colours: the font chooser is
// offered the stored font, a confirmed choice is stored in the settings file
// and applied, and the effects of the settings file wait for a rebuild.

#include "support/window_fixture.h"

#include "platform/color_combo.h"
#include "platform/report_list_view.h"
#include "settings/font_metrics.h"
#include "settings/ini.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace {

// Starts the real window on a register, uses its settings and save buttons, and checks the fonts
// and colours of the lists and the summary box together with the bytes of the settings file.
// Stored settings are written before Start, so that the window comes up with them. The chooser's
// answer is queued before the click that opens it. Several tests look at the window twice, as it
// starts and after a button has rebuilt the font, because the two states differ.
const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Mario Rossi", u"44"};

void WriteSettings(const TempExeDir& dir, const Ini& ini) {
    QVERIFY(ini.Write(std::filesystem::path(dir.IniFile().toStdString())));
}

// The text has to be the object name of a button in the window, since findChild gives null for any
// other name.
void Click(CGARAGIONADlg& window, const char* button) {
    window.findChild<QPushButton*>(QLatin1String(button))->click();
}

// What the chooser opened with.
struct Offered {
    QString face;
    // The text as displayed, with a decimal comma: a stored 105 appears as "10,5".
    QString size;
    int weight = 0;
    bool italic = false;
};

Offered ReadChooser(QDialog& chooser) {
    Offered offered;
    offered.face = chooser.findChild<QComboBox*>(QStringLiteral("faceCombo"))->currentText();
    offered.size = chooser.findChild<QComboBox*>(QStringLiteral("sizeCombo"))->currentText();
    // The weight is read from the item's data, a number such as 700, so the check does not depend
    // on the label shown.
    offered.weight =
        chooser.findChild<QComboBox*>(QStringLiteral("weightCombo"))->currentData().toInt();
    offered.italic =
        chooser.findChild<QAbstractButton*>(QStringLiteral("italicCheck"))->isChecked();
    return offered;
}

void ChooseArial12BoldRed(QDialog& chooser) {
    // The text is typed into the field, so the choice does not depend on Arial being in the list
    // of fonts.
    chooser.findChild<QComboBox*>(QStringLiteral("faceCombo"))
        ->setEditText(QStringLiteral("Arial"));
    chooser.findChild<QComboBox*>(QStringLiteral("sizeCombo"))->setEditText(QStringLiteral("12"));
    auto* weight = chooser.findChild<QComboBox*>(QStringLiteral("weightCombo"));
    weight->setCurrentIndex(weight->findData(700));
    chooser.findChild<ColorCombo*>(QStringLiteral("colorCombo"))->SetColor(QColor(255, 0, 0));
    // Clicking the OK button goes through the dialog's own handling of it, which a direct call of
    // accept would skip.
    chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// The size is in tenths of a point. The sign is dropped because a font height may be given as a
// negative number, while pixelSize is positive.
int ListPixelSize(const CGARAGIONADlg& window, int sizeTenths) {
    return std::abs(FontHeightForCreation(window.logicalDpiY(), sizeTenths));
}

} // namespace

class TestFontSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chooserOffersTheStoredFont();
    void confirmedChoiceIsStoredAndApplied();
    void settingsEffectsWaitForSave();
    void cancelledChoiceStillRebuildsWithEffects();
    void storedSizesOutsideSixToSeventyTwoPointsAreShownAtTheBound_data();
    void storedSizesOutsideSixToSeventyTwoPointsAreShownAtTheBound();
};

void TestFontSettings::chooserOffersTheStoredFont() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    Ini ini;
    ini.SetFontLabel(u"DejaVu Sans");
    // 10.5 points: a size that would lose its half point if it were handled in whole points
    // anywhere on the way.
    ini.m_font_size = 105;
    ini.m_font_bold = 700;
    ini.m_font_italic = 1;
    WriteSettings(fixture.dir, ini);
    CGARAGIONADlg& window = fixture.Start();
    QCOMPARE(fixture.EntryList().font().pixelSize(), ListPixelSize(window, 105));

    Offered offered;
    // The lambda runs during the click below, so it may fill the local variable by reference. It
    // reads the fields first and then cancels, which leaves the settings as they are.
    fixture.prompts.QueueForm([&](QDialog& chooser) {
        offered = ReadChooser(chooser);
        chooser.reject();
    });
    Click(window, "settingsButton");

    // Shows that the chooser did open; otherwise the values checked next would be the defaults of
    // Offered.
    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(offered.face, QStringLiteral("DejaVu Sans"));
    QCOMPARE(offered.size, QStringLiteral("10,5"));
    QCOMPARE(offered.weight, 700);
    QVERIFY(offered.italic);

    // OK without a change keeps the half point.
    fixture.prompts.QueueForm([](QDialog& chooser) { chooser.accept(); });
    Click(window, "settingsButton");
    // The line end is part of the text looked for, so a longer number such as 1050 would not pass.
    QVERIFY(fixture.dir.Read(QStringLiteral("Garagiona.ini")).contains("m_font_size=105\r\n"));
}

void TestFontSettings::confirmedChoiceIsStoredAndApplied() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    CGARAGIONADlg& window = fixture.Start();
    // The widths are copied before the click and then expected in the file, so the test holds for
    // whatever widths the window starts with.
    const auto widths = window.ColumnWidths();

    fixture.prompts.QueueForm(ChooseArial12BoldRed);
    Click(window, "settingsButton");

    QVERIFY(fixture.prompts.AllAnswersUsed());
    // The whole file is compared, so the order of the keys and the line ends count too. 12 points
    // become 120 in both size keys. The colour keeps red in its lowest byte, so pure red is 255.
    const QByteArray expected = "m_font_label=Arial\r\n"
                                "m_font_size=120\r\n"
                                "m_font_bold=700\r\n"
                                "m_font_italic=0\r\n"
                                "m_font_underline=0\r\n"
                                "m_font_strikeout=0\r\n"
                                "m_font_color=255\r\n"
                                "m_font_size_clist=120\r\n" +
                                QStringLiteral("m_col_0=%1\r\nm_col_1=%2\r\nm_col_2=%3\r\n"
                                               "m_col_3=%4\r\nm_col_4=%5\r\n")
                                    .arg(widths[0])
                                    .arg(widths[1])
                                    .arg(widths[2])
                                    .arg(widths[3])
                                    .arg(widths[4])
                                    .toLatin1();
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.ini")), expected);

    const QColor red(255, 0, 0);
    auto* summary = window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"));
    // The casts give the list a single element type, without which the loop would not compile.
    for (QWidget* widget :
         {static_cast<QWidget*>(&fixture.EntryList()),
          static_cast<QWidget*>(&fixture.VehicleList()), static_cast<QWidget*>(summary)}) {
        QCOMPARE(widget->font().family(), QStringLiteral("Arial"));
        QCOMPARE(widget->font().pixelSize(), ListPixelSize(window, 120));
        QCOMPARE(widget->font().weight(), QFont::Bold);
    }
    // A check that does not rely on ListPixelSize: 12 points at 96 dots per inch are 12 * 96 / 72
    // = 16 pixels.
    if (window.logicalDpiY() == 96) {
        QCOMPARE(fixture.EntryList().font().pixelSize(), 16);
    }
    QCOMPARE(fixture.EntryList().GetTextColor(), red);
    QCOMPARE(fixture.VehicleList().GetTextColor(), red);
    QCOMPARE(summary->palette().color(QPalette::Text), red);
    // The chosen colour is for the text alone; the light grey background has to stay.
    QCOMPARE(summary->palette().color(QPalette::Base), QColor(245, 245, 245));
    for (QRadioButton* radio : window.findChildren<QRadioButton*>()) {
        QCOMPARE(radio->palette().color(QPalette::WindowText), red);
    }
}

void TestFontSettings::settingsEffectsWaitForSave() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    Ini ini;
    ini.m_font_italic = 1;
    ini.m_font_underline = 1;
    ini.m_font_color = 0x00FF0000; // blue
    WriteSettings(fixture.dir, ini);
    CGARAGIONADlg& window = fixture.Start();

    // Italic and underline are stored but not yet applied after the start, while the stored colour
    // is.
    QVERIFY(!fixture.EntryList().font().italic());
    QVERIFY(!fixture.EntryList().font().underline());
    QCOMPARE(fixture.EntryList().GetTextColor(), QColor(0, 0, 255));

    // Saving builds the font again, this time with the stored effects, without the chooser being
    // opened.
    Click(window, "saveButton");

    QVERIFY(fixture.EntryList().font().italic());
    QVERIFY(fixture.EntryList().font().underline());
    QVERIFY(window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"))->font().italic());
}

void TestFontSettings::cancelledChoiceStillRebuildsWithEffects() {
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    Ini ini;
    ini.m_font_italic = 1;
    WriteSettings(fixture.dir, ini);
    // Read before the start, so that any rewriting by the window or by the cancelled chooser would
    // show in the last check.
    const QByteArray settings = fixture.dir.Read(QStringLiteral("Garagiona.ini"));
    CGARAGIONADlg& window = fixture.Start();
    QVERIFY(!fixture.VehicleList().font().italic());

    fixture.prompts.QueueForm([](QDialog& chooser) { chooser.reject(); });
    Click(window, "settingsButton");

    // Cancelling stores nothing, yet the font is rebuilt from the stored settings, and so italic
    // appears.
    QVERIFY(fixture.VehicleList().font().italic());
    QVERIFY(fixture.EntryList().font().italic());
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.ini")), settings);
}

void TestFontSettings::storedSizesOutsideSixToSeventyTwoPointsAreShownAtTheBound_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    // The values are tenths of a point: 20 is 2 points and is shown as 60, the lower bound of 6
    // points.
    QTest::newRow("2 points") << 20 << 60;
    // The minus sign is not dropped: -120 is shown at the lower bound and not as 12 points.
    QTest::newRow("negative") << -120 << 60;
    QTest::newRow("500 points") << 5000 << 720;
}

void TestFontSettings::storedSizesOutsideSixToSeventyTwoPointsAreShownAtTheBound() {
    QFETCH(int, stored);
    QFETCH(int, shown);
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    Ini ini;
    ini.m_font_size = stored;
    WriteSettings(fixture.dir, ini);
    CGARAGIONADlg& window = fixture.Start();
    auto* summary = window.findChild<QPlainTextEdit*>(QStringLiteral("summaryBox"));
    // The expected pixels come from the bound and not from the stored value, and hold for all
    // three widgets.
    const int pixels = ListPixelSize(window, shown);
    QCOMPARE(fixture.EntryList().font().pixelSize(), pixels);
    QCOMPARE(fixture.VehicleList().font().pixelSize(), pixels);
    QCOMPARE(summary->font().pixelSize(), pixels);

    // "Salva" rebuilds the font and rewrites the settings file: the stored
    // size stays, and so does the bound it is shown at.
    Click(window, "saveButton");
    QCOMPARE(fixture.EntryList().font().pixelSize(), pixels);
    // The line ends on both sides tie the match to a whole line, so a stored 20 is not found in
    // 200. The bound is applied to the display only and must not reach the file.
    const QByteArray line = "\r\nm_font_size=" + QByteArray::number(stored) + "\r\n";
    QVERIFY(fixture.dir.Read(QStringLiteral("Garagiona.ini")).contains(line));
}

QTEST_MAIN(TestFontSettings)
#include "test_font_settings.moc"
