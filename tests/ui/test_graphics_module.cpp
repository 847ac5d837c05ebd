// The graphics module loaded as the program loads it: found in the program's
// folders, its errors reaching the program as its own, and refused with the
// message for the user when it is missing, broken or of another version.

#include "platform/graphics_functions.h"
#include "platform/graphics_module.h"
#include "records/garagiona_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

constexpr char kModule[] = "libgaragiona-graphics.so";

// The message the module's loader throws, or an empty text.
QString LoadFailure(const QStringList& folders) {
    try {
        LoadGraphicsModule(folders);
    } catch (const GaragionaError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class TestGraphicsModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsOnceFromTheProgramsFolders();
    void refusals_data();
    void refusals();
};

void TestGraphicsModule::loadsOnceFromTheProgramsFolders() {
    const GraphicsFunctions& functions = LoadGraphicsModule();
    QCOMPARE(functions.version, 1);
    QVERIFY(functions.runChartsWindow != nullptr);
    QVERIFY(functions.printSummaryPage != nullptr);
    QVERIFY(functions.writeChartsPicture != nullptr);
    QVERIFY(functions.writeSummaryPdf != nullptr);
    QCOMPARE(&LoadGraphicsModule(), &functions);

    // An error inside the module is the program's GaragionaError, its text whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grafico.bmp"));
    CRecDx vehicle;
    vehicle.m_text = {u"AB123CD", u"Fiat Panda", u"", u"", u""};
    QString message;
    try {
        functions.writeChartsPicture(vehicle, path);
    } catch (const GaragionaError& error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message,
             QStringLiteral("Il grafico si scrive come .png, .svg o .pdf, non %1.").arg(path));
    QVERIFY(!QFile::exists(path));
}

void TestGraphicsModule::refusals_data() {
    // The folders looked in, in order: "empty", "text" (a file of that name
    // that is no library), "no entry" and "other version" (the stand-ins of
    // tests/graphics_module), "program" (the program's folders, which hold
    // the real module). PATH in the message is the module file of the first
    // folder that has one.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("message");
    QTest::newRow("no folder") << QStringList{}
                               << QStringLiteral(
                                      "Impossibile caricare il modulo dei grafici e della "
                                      "stampa (libgaragiona-graphics.so: il file non esiste).");
    QTest::newRow("in no folder") << QStringList{QStringLiteral("empty"), QStringLiteral("empty")}
                                  << QStringLiteral(
                                         "Impossibile caricare il modulo dei grafici e della "
                                         "stampa (libgaragiona-graphics.so: il file non esiste).");
    QTest::newRow("no library, found before the real one")
        << QStringList{QStringLiteral("empty"), QStringLiteral("text"), QStringLiteral("program")}
        << QStringLiteral(
               "Impossibile caricare il modulo dei grafici e della stampa (PATH: invalid "
               "ELF header).");
    QTest::newRow("no entry")
        << QStringList{QStringLiteral("no entry")}
        << QStringLiteral(
               "Impossibile caricare il modulo dei grafici e della stampa (PATH: undefined "
               "symbol: garagiona_graphics_functions).");
    QTest::newRow("another version")
        << QStringList{QStringLiteral("other version"), QStringLiteral("program")}
        << QStringLiteral("Impossibile caricare il modulo dei grafici e della stampa (PATH).");
}

void TestGraphicsModule::refusals() {
    QFETCH(QStringList, folders);
    QFETCH(QString, message);
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    QStringList searched;
    QString path;
    for (const QString& folder : folders) {
        if (folder == QStringLiteral("program")) {
            searched += GraphicsModuleFolders();
            continue;
        }
        auto& dir = dirs.emplace_back(std::make_unique<QTemporaryDir>());
        QVERIFY(dir->isValid());
        searched += dir->path();
        const QString module = dir->filePath(QLatin1String(kModule));
        if (folder == QStringLiteral("text")) {
            QFile text(module);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(QByteArray(200, 'x'));
        } else if (folder == QStringLiteral("no entry")) {
            QVERIFY(QFile::copy(QStringLiteral(GARAGIONA_STAND_IN_WITHOUT_ENTRY), module));
        } else if (folder == QStringLiteral("other version")) {
            QVERIFY(QFile::copy(QStringLiteral(GARAGIONA_STAND_IN_OTHER_VERSION), module));
        }
        if (path.isEmpty() && QFile::exists(module)) {
            path = module;
        }
    }
    QCOMPARE(LoadFailure(searched), QString(message).replace(QStringLiteral("PATH"), path));
}

QTEST_MAIN(TestGraphicsModule)
#include "test_graphics_module.moc"
