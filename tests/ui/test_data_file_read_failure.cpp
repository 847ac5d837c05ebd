// A data file that is there but cannot be read (a device error part way) is
// never saved over: the window says so, keeps what it showed (nothing at
// start-up), refuses every save with the reason, and "Salva" tries the read
// again. The file stays byte for byte as it was until a read goes through.

#include "platform/report_list_view.h"
#include "support/form_driving.h"
#include "support/window_fixture.h"

#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

const VehicleTexts kPanda = {u"AB123CD", u"Utilitaria", u"01/02/2010", u"Mario Rossi", u"44"};
const VehicleTexts kGolf = {u"EF456GH", u"Golf", u"03/04/2015", u"Giulia Bianchi", u"81"};

constexpr off_t kFailAt = 30; // within the first vehicle's texts

// The system's read while `*failing` is false; while it is true no byte from
// kFailAt on is handed over: the read that would reach it fails with EIO.
ReadFunction FailingWhile(std::shared_ptr<bool> failing) {
    return [failing](int fd, char* buffer, std::size_t size) -> long {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (!*failing) {
            return ::read(fd, buffer, size);
        }
        if (at < 0 || at >= kFailAt) {
            errno = EIO;
            return -1;
        }
        return ::read(fd, buffer, std::min(size, static_cast<std::size_t>(kFailAt - at)));
    };
}

QString ReadFailureText(const QString& dataFile) {
    return QStringLiteral("Errore durante la lettura di %1: errore di lettura o scrittura del "
                          "disco.\nIl file resta com'è: nessuna modifica sarà salvata su di esso "
                          "finché non potrà essere letto. \"Salva\" prova a leggerlo di nuovo.")
        .arg(dataFile);
}

QStringList MessageTexts(const ScriptedPrompts& prompts) {
    QStringList texts;
    for (const ScriptedPrompts::Message& message : prompts.messages) {
        texts << message.text;
    }
    return texts;
}

} // namespace

class TestDataFileReadFailure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void atStartUpNothingIsShownOrSaved();
    void afterAnEditTheReloadKeepsTheRegisterAndNothingIsSaved();
};

void TestDataFileReadFailure::atStartUpNothingIsShownOrSaved() {
    WindowFixture fixture;
    const QString dataFile = QFileInfo(fixture.dir.DataFile()).absoluteFilePath();
    WriteRegister(dataFile, MakeRegister({kPanda, kGolf}));
    const QByteArray before = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    const auto failing = std::make_shared<bool>(true);
    fixture.readDataFile = FailingWhile(failing);
    CGARAGIONADlg& window = fixture.Start();

    QCOMPARE(MessageTexts(fixture.prompts), QStringList{ReadFailureText(dataFile)});
    QCOMPARE(fixture.VehicleList().GetItemCount(), 0); // no row to type a vehicle on

    // "Salva" reads again, fails again and says so; nothing is written.
    window.OnSave();
    QCOMPARE(MessageTexts(fixture.prompts),
             (QStringList{ReadFailureText(dataFile), ReadFailureText(dataFile)}));
    QCOMPARE(fixture.VehicleList().GetItemCount(), 0);
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), before);

    // Once the file reads, "Salva" shows it and saves work again.
    *failing = false;
    window.OnSave();
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{3});
    QCOMPARE(fixture.prompts.messages[2].text,
             QStringLiteral("Il file dei dati %1 è stato letto: sono mostrati i suoi dati, e le "
                            "modifiche vengono di nuovo salvate.")
                 .arg(dataFile));
    QCOMPARE(fixture.VehicleList().GetItemCount(), 3);
    QCOMPARE(fixture.VehicleList().GetItemText(1, 0), QStringLiteral("EF456GH"));
    const VehicleArray saved = ReadRegister(dataFile);
    QCOMPARE(saved.size(), std::size_t{3});
    QVERIFY(saved[0]->m_text == kPanda);
    QVERIFY(saved[1]->m_text == kGolf);
}

void TestDataFileReadFailure::afterAnEditTheReloadKeepsTheRegisterAndNothingIsSaved() {
    WindowFixture fixture;
    const QString dataFile = QFileInfo(fixture.dir.DataFile()).absoluteFilePath();
    WriteRegister(dataFile, MakeRegister({kPanda, kGolf}));
    const auto failing = std::make_shared<bool>(false);
    fixture.readDataFile = FailingWhile(failing);
    CGARAGIONADlg& window = fixture.Start();
    ReportListView& list = fixture.VehicleList();
    QVERIFY(fixture.prompts.messages.empty());

    // The edit is saved; the reload that follows fails.
    *failing = true;
    fixture.prompts.QueueForm([](QDialog& form) {
        FillAndConfirm(form, {std::nullopt, QStringLiteral("Berlina"), {}, {}, {}});
    });
    ClickRow(list, 0);
    DoubleClickRow(list, 0);
    QCOMPARE(MessageTexts(fixture.prompts), QStringList{ReadFailureText(dataFile)});
    const QByteArray edited = fixture.dir.Read(QStringLiteral("Garagiona.txt"));
    QVERIFY(ReadRegister(dataFile)[0]->m_text[CRecDx::Tipo] == u"Berlina");
    QCOMPARE(list.GetItemCount(), 3);
    QCOMPARE(list.GetItemText(0, 1), QStringLiteral("Berlina"));
    QCOMPARE(list.GetItemText(1, 0), QStringLiteral("EF456GH"));

    // A change is refused, saying why.
    ClickRow(list, 1);
    fixture.prompts.QueueAnswer(true);
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{2});
    QCOMPARE(fixture.prompts.messages[1].text,
             QStringLiteral("La modifica non è stata salvata nel file dei dati %1, che non è "
                            "stato letto.\n")
                     .arg(dataFile) +
                 ReadFailureText(dataFile));
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), edited);

    // "Salva" reads again, fails again and says so.
    window.OnSave();
    QCOMPARE(fixture.prompts.messages.size(), std::size_t{3});
    QCOMPARE(fixture.prompts.messages[2].text, ReadFailureText(dataFile));
    QCOMPARE(fixture.dir.Read(QStringLiteral("Garagiona.txt")), edited);
    QVERIFY(fixture.prompts.AllAnswersUsed());
}

QTEST_MAIN(TestDataFileReadFailure)
#include "test_data_file_read_failure.moc"
