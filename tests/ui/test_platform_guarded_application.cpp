/*
 * Checks that an exception leaving an event handler ends up as one message box and that event
 * delivery then goes on. One application object serves the whole run; its prompts are replaced by
 * a recorder that writes into the test object's own vector, where the tests read the outcome.
 * Errors are raised through a sent event, a posted event and a timer, and once more while a box is
 * still showing. Because the application and the record are shared, init() has to empty the record
 * before each test.
 */
#include "platform/guarded_application.h"

#include "records/garagiona_error.h"

#include <QEvent>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct Message {
    QString text;
    QString caption;
    UserPrompts::Icon icon;
};

class RecordingPrompts : public UserPrompts {
public:
    // Holds references because the recorder is handed over to the application while the data stays
    // in the test object, which must keep both members alive as long as the recorder is in use.
    RecordingPrompts(std::vector<Message>& messages, std::function<void()>& whileShowing)
        : m_messages(messages), m_whileShowing(whileShowing) {}
    void ShowMessage(QWidget*, const QString& text, const QString& caption, Icon icon) override {
        // Recorded before the callback runs, so an error raised inside the callback finds this box
        // already counted.
        m_messages.push_back({text, caption, icon});
        if (m_whileShowing)
            m_whileShowing(); // what happens while the box is on screen
    }

private:
    std::vector<Message>& m_messages;
    std::function<void()>& m_whileShowing;
};

const QEvent::Type kFailingEvent = QEvent::Type(QEvent::User + 1);
const QEvent::Type kPlainEvent = QEvent::Type(QEvent::User + 2);

// An object whose handler for one kind of event fails, as a careless event
// handler of the window might.
class FailingReceiver : public QObject {
public:
    int handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == kFailingEvent)
            throw GaragionaError("Errore di lettura", ErrorIcon::Exclamation);
        if (event->type() == kPlainEvent) {
            ++handled;
            return true;
        }
        return QObject::event(event);
    }
};

} // namespace

// The test makes its own application object: the one under test.
class TestPlatformGuardedApplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void reportsAnErrorLeavingASentEvent();
    void reportsAnErrorLeavingAPostedEventAndGoesOn();
    void reportsAnErrorLeavingATimer();
    void deliversOtherEventsUntouched();
    void showsOneBoxWhileAnErrorIsOnScreen();

private:
    int m_argc = 1;
    // Writable storage for the program name: Qt takes a char** and needs argc and argv to stay
    // valid for the whole life of the application object.
    std::array<char, 8> m_name{"test"};
    std::array<char*, 2> m_argv{m_name.data(), nullptr};
    std::unique_ptr<GuardedApplication> m_app;
    std::vector<Message> m_messages;
    std::function<void()> m_whileShowing;
};

void TestPlatformGuardedApplication::initTestCase() {
    m_app = std::make_unique<GuardedApplication>(m_argc, m_argv.data());
    m_app->SetPrompts(std::make_unique<RecordingPrompts>(m_messages, m_whileShowing));
}

void TestPlatformGuardedApplication::cleanupTestCase() {
    // Destroys the application while m_messages and m_whileShowing still exist. They are declared
    // after m_app, so plain member destruction would remove them first and leave the recorder with
    // dangling references.
    m_app.reset();
}

void TestPlatformGuardedApplication::init() {
    m_messages.clear();
    m_whileShowing = nullptr;
}

void TestPlatformGuardedApplication::reportsAnErrorLeavingASentEvent() {
    FailingReceiver receiver;
    QEvent event(kFailingEvent);
    // The exception must not come out of sendEvent; the call returns false, as for an event nobody
    // handled.
    QVERIFY(!QCoreApplication::sendEvent(&receiver, &event));
    QCOMPARE(m_messages.size(), std::size_t{1});
    QCOMPARE(m_messages.front().text, QStringLiteral("Errore di lettura"));
    QCOMPARE(m_messages.front().caption, QStringLiteral("GARAGIONA"));
    QCOMPARE(m_messages.front().icon, UserPrompts::Icon::Exclamation);
}

void TestPlatformGuardedApplication::reportsAnErrorLeavingAPostedEventAndGoesOn() {
    FailingReceiver receiver;
    // The event queue takes ownership of posted events, hence new here and stack events elsewhere.
    QCoreApplication::postEvent(&receiver, new QEvent(kFailingEvent));
    QCoreApplication::postEvent(&receiver, new QEvent(kPlainEvent));
    QCoreApplication::sendPostedEvents(&receiver);
    QCOMPARE(m_messages.size(), std::size_t{1});
    QCOMPARE(receiver.handled, 1); // the event after the failing one was delivered
}

void TestPlatformGuardedApplication::reportsAnErrorLeavingATimer() {
    QObject context;
    bool fired = false;
    QTimer::singleShot(0, &context, [&] {
        // Set before the throw, because QTRY_VERIFY below runs the event loop until it sees this
        // flag.
        fired = true;
        throw std::runtime_error("scrittura non riuscita");
    });
    QTRY_VERIFY(fired);
    QCOMPARE(m_messages.size(), std::size_t{1});
    QCOMPARE(m_messages.front().text, QStringLiteral("scrittura non riuscita"));
    QCOMPARE(m_messages.front().icon, UserPrompts::Icon::Stop);
}

void TestPlatformGuardedApplication::deliversOtherEventsUntouched() {
    FailingReceiver receiver;
    QEvent event(kPlainEvent);
    QVERIFY(QCoreApplication::sendEvent(&receiver, &event));
    QCOMPARE(receiver.handled, 1);
    QVERIFY(m_messages.empty());
}

void TestPlatformGuardedApplication::showsOneBoxWhileAnErrorIsOnScreen() {
    FailingReceiver receiver;
    QEvent again(kFailingEvent);
    // Runs inside ShowMessage, so this second failure happens while the first is being reported.
    // If it were shown too, the recorder would call this again and recurse without end.
    m_whileShowing = [&] { QCoreApplication::sendEvent(&receiver, &again); };
    QEvent first(kFailingEvent);
    QCoreApplication::sendEvent(&receiver, &first);
    QCOMPARE(m_messages.size(), std::size_t{1});

    // With the callback gone, one more failure must raise the count from 1 to 2: the suppression
    // ends with the box.
    m_whileShowing = nullptr;
    QEvent later(kFailingEvent);
    QCoreApplication::sendEvent(&receiver, &later);
    QCOMPARE(m_messages.size(), std::size_t{2});
}

QTEST_APPLESS_MAIN(TestPlatformGuardedApplication)
#include "test_platform_guarded_application.moc"
