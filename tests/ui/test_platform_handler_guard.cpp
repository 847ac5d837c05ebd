/*
 * Checks how RunGuarded turns whatever a handler throws into one message for the user and a false
 * result. A data table pairs each kind of failure with the text and icon expected; Fail() throws
 * the matching exception inside the guarded handler, and a recording prompt keeps what would have
 * been shown. Two further tests cover a handler that succeeds and a prompt that itself throws.
 */
#include "platform/handler_guard.h"

#include "records/garagiona_error.h"

#include <QTest>
#include <QWidget>

#include <new>
#include <stdexcept>
#include <vector>

namespace {

struct Message {
    QWidget* owner;
    QString text;
    QString caption;
    UserPrompts::Icon icon;
};

class RecordingPrompts : public UserPrompts {
public:
    void ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                     Icon icon) override {
        // Stored before the possible throw below, so that a failed attempt to show a message still
        // counts as one attempt.
        messages.push_back({owner, text, caption, icon});
        if (failToShow)
            throw std::bad_alloc();
    }
    std::vector<Message> messages;
    bool failToShow = false;
};

// Names the exceptions in the data table, since a row can carry an enum value but not a thrown
// object of varying type.
enum class Failure {
    GaragionaStop,
    GaragionaExclamation,
    GaragionaInformation,
    OutOfMemory,
    StandardError,
    AnythingElse
};

void Fail(Failure failure) {
    switch (failure) {
    case Failure::GaragionaStop:
        // No icon is given here, and the table expects the stop sign, so this row covers the
        // default argument.
        throw GaragionaError("File non esistente");
    case Failure::GaragionaExclamation:
        throw GaragionaError("Formato del file «Garagiona.txt» non valido", ErrorIcon::Exclamation);
    case Failure::GaragionaInformation:
        throw GaragionaError("Nessun veicolo è stato esportato", ErrorIcon::Information);
    case Failure::OutOfMemory:
        // Derives from std::exception, yet the table expects a fixed Italian text and an
        // exclamation sign rather than what(), so it must be told apart from other standard
        // exceptions.
        throw std::bad_alloc();
    case Failure::StandardError:
        throw std::out_of_range("indice fuori intervallo");
    case Failure::AnythingElse:
        // An int has no what() and no common base with the others; only a catch-all handler can
        // stop it.
        throw 42;
    }
}

} // namespace

// Lets both enums be stored in a QVariant, which is how addColumn and QFETCH pass table values.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(UserPrompts::Icon)

class TestPlatformHandlerGuard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsEachErrorOnceWithItsIcon_data();
    void showsEachErrorOnceWithItsIcon();
    void runsAHandlerThatSucceedsSilently();
    void goesOnWhenTheMessageCannotBeShown();
};

void TestPlatformHandlerGuard::showsEachErrorOnceWithItsIcon_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<UserPrompts::Icon>("icon");
    QTest::newRow("project error, stop sign")
        << Failure::GaragionaStop << QStringLiteral("File non esistente")
        << UserPrompts::Icon::Stop;
    QTest::newRow("project error, exclamation sign, UTF-8 text")
        << Failure::GaragionaExclamation
        << QStringLiteral("Formato del file «Garagiona.txt» non valido")
        << UserPrompts::Icon::Exclamation;
    QTest::newRow("project error, information sign")
        << Failure::GaragionaInformation << QStringLiteral("Nessun veicolo è stato esportato")
        << UserPrompts::Icon::Information;
    QTest::newRow("out of memory")
        << Failure::OutOfMemory << QStringLiteral("Memoria insufficiente.")
        << UserPrompts::Icon::Exclamation;
    QTest::newRow("standard exception")
        << Failure::StandardError << QStringLiteral("indice fuori intervallo")
        << UserPrompts::Icon::Stop;
    QTest::newRow("anything else")
        << Failure::AnythingElse << QStringLiteral("Errore imprevisto.") << UserPrompts::Icon::Stop;
}

void TestPlatformHandlerGuard::showsEachErrorOnceWithItsIcon() {
    QFETCH(Failure, failure);
    QFETCH(QString, text);
    QFETCH(UserPrompts::Icon, icon);
    QWidget owner;
    RecordingPrompts prompts;
    bool reachedTheEnd = false;

    const bool ok = RunGuarded(&owner, prompts, [&] {
        Fail(failure);
        // Reached only if Fail() returned, which would mean that nothing was thrown.
        reachedTheEnd = true;
    });

    QVERIFY(!ok);
    QVERIFY(!reachedTheEnd);
    QCOMPARE(prompts.messages.size(), std::size_t{1});
    const Message& message = prompts.messages.front();
    // The box must belong to the very window passed to RunGuarded, so the addresses are compared.
    QCOMPARE(message.owner, &owner);
    QCOMPARE(message.text, text);
    QCOMPARE(message.caption, QStringLiteral("GARAGIONA"));
    QCOMPARE(message.icon, icon);
}

void TestPlatformHandlerGuard::runsAHandlerThatSucceedsSilently() {
    RecordingPrompts prompts;
    int runs = 0;
    QVERIFY(RunGuarded(nullptr, prompts, [&] { ++runs; }));
    QCOMPARE(runs, 1);
    QVERIFY(prompts.messages.empty());
}

void TestPlatformHandlerGuard::goesOnWhenTheMessageCannotBeShown() {
    RecordingPrompts prompts;
    prompts.failToShow = true;
    // Two exceptions meet here: the handler's out_of_range and the bad_alloc from the prompt.
    // Neither may escape, the result is still false, and the single record shows that no second
    // attempt was made.
    QVERIFY(!RunGuarded(nullptr, prompts, [] { Fail(Failure::StandardError); }));
    QCOMPARE(prompts.messages.size(), std::size_t{1});
}

QTEST_MAIN(TestPlatformHandlerGuard)
#include "test_platform_handler_guard.moc"
