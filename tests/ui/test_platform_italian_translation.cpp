#include "platform/italian_translation.h"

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
};

void TestPlatformItalianTranslation::initTestCase() {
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
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Attenzione!!"), QString(), button);
    QCOMPARE(Shown(box.button(button)), text);

    const auto standard = static_cast<QDialogButtonBox::StandardButton>(button);
    const QDialogButtonBox buttons{QDialogButtonBox::StandardButtons(standard)};
    QCOMPARE(Shown(buttons.button(standard)), text);
}

void TestPlatformItalianTranslation::numbersUseTheItalianLocale() {
    QCOMPARE(QLocale().language(), QLocale::Italian);
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
}

QTEST_MAIN(TestPlatformItalianTranslation)
#include "test_platform_italian_translation.moc"
