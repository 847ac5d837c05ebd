/*
 * Checks that Qt's own texts and number formats appear in Italian once the translation is
 * installed. The installation happens once, before the other tests, and stays in effect for all of
 * them. Standard buttons are read from real widgets that are built but not shown, while print
 * dialog texts are looked up by context and source text. Those are checked twice, through the
 * application and through PrintDialogTranslator alone.
 */
#include "platform/italian_translation.h"
#include "platform/print_dialog_translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// A button's text as read, without its mnemonic mark.
QString Shown(const QAbstractButton* button) {
    // text() returns a copy, so removing the mark leaves the button as it was. "&Annulla" and
    // "Annulla" both read "Annulla", which keeps the tests independent of the mnemonic chosen.
    return button->text().remove(QLatin1Char('&'));
}

} // namespace

class TestPlatformItalianTranslation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void standardButtonsReadItalian_data();
    void standardButtonsReadItalian();
    void numbersUseTheItalianLocale();
    void printDialogTextsReadItalian_data();
    void printDialogTextsReadItalian();
};

void TestPlatformItalianTranslation::initTestCase() {
    // Must run before any button is made, because a standard button takes its text when it is
    // created.
    QVERIFY(InstallItalianTranslation(*qApp));
}

void TestPlatformItalianTranslation::standardButtonsReadItalian_data() {
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << QMessageBox::Yes << QStringLiteral("Sì");
    QTest::newRow("no") << QMessageBox::No << QStringLiteral("No");
    QTest::newRow("cancel") << QMessageBox::Cancel << QStringLiteral("Annulla");
    QTest::newRow("ok") << QMessageBox::Ok << QStringLiteral("OK");
}

void TestPlatformItalianTranslation::standardButtonsReadItalian() {
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(QString, text);
    // The button belongs to the box, so it is read while the box is alive.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Attenzione!!"), QString(), button);
    QCOMPARE(Shown(box.button(button)), text);

    // Qt gives the standard buttons the same values in both classes, which makes this cast valid
    // and lets one table serve both widgets.
    const auto standard = static_cast<QDialogButtonBox::StandardButton>(button);
    const QDialogButtonBox buttons{QDialogButtonBox::StandardButtons(standard)};
    QCOMPARE(Shown(buttons.button(standard)), text);
}

void TestPlatformItalianTranslation::numbersUseTheItalianLocale() {
    // A default-constructed QLocale is the application-wide default, so this shows that the
    // installation changed it as well as the texts.
    QCOMPARE(QLocale().language(), QLocale::Italian);
    // Italian groups thousands with a point and marks decimals with a comma; the two fixed
    // decimals turn 1234.5 into 1.234,50.
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
}

// Texts of the print dialog that Qt's own Italian translation leaves in
// English, each in the Qt context that asks for it.
void TestPlatformItalianTranslation::printDialogTextsReadItalian_data() {
    // Byte arrays, because translate() takes C strings for context and source, and constData()
    // supplies them with the closing zero.
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("italian");
    QTest::newRow("pages") << QByteArray("QPrintSettingsOutput") << QByteArray("Pages")
                           << QStringLiteral("Pagine");
    QTest::newRow("double sided") << QByteArray("QPrintSettingsOutput")
                                  << QByteArray("Double Sided Printing")
                                  << QStringLiteral("Stampa fronte-retro");
    QTest::newRow("off") << QByteArray("QPrintSettingsOutput") << QByteArray("Off")
                         << QStringLiteral("Disattivata");
    QTest::newRow("long side") << QByteArray("QPrintSettingsOutput")
                               << QByteArray("Long side binding")
                               << QStringLiteral("Rilegatura sul lato lungo");
    QTest::newRow("short side") << QByteArray("QPrintSettingsOutput")
                                << QByteArray("Short side binding")
                                << QStringLiteral("Rilegatura sul lato corto");
    QTest::newRow("advanced") << QByteArray("QPrintPropertiesWidget") << QByteArray("Advanced")
                              << QStringLiteral("Avanzate");
    // The one row whose context is QPrintDialog; the last check of the test treats it differently.
    QTest::newRow("invalid pages")
        << QByteArray("QPrintDialog") << QByteArray("Invalid Pages Definition")
        << QStringLiteral("Pagine indicate non valide");
    QTest::newRow("folder") << QByteArray("QAbstractFileIconProvider") << QByteArray("Folder")
                            << QStringLiteral("Cartella");
}

void TestPlatformItalianTranslation::printDialogTextsReadItalian() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, italian);
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), italian);
    // Asks the translator directly, which shows that the text comes from it and not from another
    // installed translator.
    QCOMPARE(PrintDialogTranslator().translate(context.constData(), source.constData()), italian);
    // Only those texts: anything else is left to Qt's own translation.
    QCOMPARE(PrintDialogTranslator().translate("QPrintDialog", source.constData()).isEmpty(),
             context != "QPrintDialog");
}

QTEST_MAIN(TestPlatformItalianTranslation)
#include "test_platform_italian_translation.moc"
