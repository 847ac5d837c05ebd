// "Importa da un altro programma..." with a file that cannot be read: the
// message is in Italian and names the file, and the register stays as it was.

#include "support/window_fixture.h"

#include "platform/report_list_view.h"

#include <QFile>
#include <QFileDialog>
#include <QTest>

#include <filesystem>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Panda", u"01/02/2010", u"Rossi", u"40"};

} // namespace

class TestProgramImportReadFailure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMessageNamesTheFile_data();
    void theMessageNamesTheFile();
};

void TestProgramImportReadFailure::theMessageNamesTheFile_data() {
    QTest::addColumn<QString>("file"); // in the fixture's folder when relative
    QTest::addColumn<QString>("cause");
    // A regular file whose first read fails with EIO.
    QTest::newRow("a read error") << QStringLiteral("/proc/self/mem")
                                  << QStringLiteral("errore di lettura o scrittura del disco");
    QTest::newRow("larger than 64 MiB")
        << QStringLiteral("grande.csv")
        << QStringLiteral("il file è più grande di 64 MiB, il massimo che si può leggere");
}

void TestProgramImportReadFailure::theMessageNamesTheFile() {
    QFETCH(QString, file);
    QFETCH(QString, cause);
    WindowFixture fixture;
    WriteRegister(fixture.dir.DataFile(), MakeRegister({kPanda}));
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    if (!file.startsWith(QLatin1Char('/'))) {
        file = fixture.dir.File(file);
        QFile sparse(file); // as large as it says, taking no room on the disk
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize((qint64{64} << 20) + 1));
    }
    CGARAGIONADlg& window = fixture.Start();
    ClickRow(fixture.VehicleList(), 0);
    fixture.prompts.QueueForm([file](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files != nullptr);
        files->selectNameFilter(QStringLiteral("Esportazione CSV di LubeLogger (*.csv)"));
        files->selectFile(file);
        dialog.accept(); // as the Open button with the file chosen
    });
    window.OnImportFromProgram();

    QVERIFY(fixture.prompts.AllAnswersUsed());
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{1});
    QCOMPARE(fixture.prompts.messages[0].text,
             QStringLiteral("Errore durante la lettura di %1: %2.").arg(file, cause));
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);
    QVERIFY(!QFile::exists(fixture.dir.File(QStringLiteral("backup"))));
}

QTEST_MAIN(TestProgramImportReadFailure)
#include "test_program_import_read_failure.moc"
