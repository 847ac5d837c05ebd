// Every message about the settings file says whether it was being read or
// written, names the file by its full path and says what went wrong.

#include "support/window_fixture.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

class TestSettingsMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesTheFileAndWhatFailed();
};

void TestSettingsMessages::namesTheFileAndWhatFailed() {
    WindowFixture fixture;
    QVERIFY(QDir(fixture.dir.Path()).mkdir(QStringLiteral("Garagiona.ini")));
    const QString ini = fixture.dir.Path() + QStringLiteral("/Garagiona.ini");
    const QString notRead = QStringLiteral("Le impostazioni non sono state lette.\n"
                                           "Impossibile leggere il file ") +
                            ini + QStringLiteral(": al suo posto c'è una cartella.");

    CGARAGIONADlg& window = fixture.Start();
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.messages[0].text, notRead);
    QCOMPARE(fixture.prompts.messages[0].caption, QStringLiteral("GARAGIONA"));

    // The exit button reads the file, then writes the column widths into it.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("exitButton")), Qt::LeftButton);
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{3});
    QCOMPARE(fixture.prompts.messages[1].text, notRead);
    QCOMPARE(fixture.prompts.messages[2].text,
             QStringLiteral("Le impostazioni non sono state salvate.\n"
                            "Impossibile scrivere il file ") +
                 ini + QStringLiteral("."));
}

QTEST_MAIN(TestSettingsMessages)
#include "test_settings_messages.moc"
