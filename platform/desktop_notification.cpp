/*
 * Sends a notification over D-Bus and turns the service's answers into Qt signals. Send connects
 * the handlers, asks what the service can do, then makes the Notify call and keeps the id it
 * returns in m_id. The handlers compare each answer with that id and with m_actionKey. Both calls
 * block, while the answers need a running event loop after Send.
 */
#include "platform/desktop_notification.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// A service that has not answered by then is taken for none.
constexpr int kCallTimeoutMs = 10000;

} // namespace

NotificationsInterface::NotificationsInterface(const QDBusConnection& bus, QObject* parent)
    : QDBusAbstractInterface(kService, kPath, "org.freedesktop.Notifications", bus, parent) {
    // Holds for each call, so Send, which makes two, can block for about twice as long.
    setTimeout(kCallTimeoutMs);
}

DesktopNotification::DesktopNotification(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

DesktopNotification::~DesktopNotification() = default;

DesktopNotification::Outcome DesktopNotification::Send(const Content& content, QString* failure) {
    if (!m_bus.isConnected()) {
        if (failure != nullptr) {
            *failure = m_bus.lastError().message();
        }
        return Outcome::NoBus;
    }
    m_service = std::make_unique<NotificationsInterface>(m_bus);
    // Kept as a copy because the handler runs after Send has returned, when the caller's content
    // may be gone.
    m_actionKey = content.actionKey;
    // The signals are listened to before the notification exists, so that
    // none of its answers can come first.
    connect(m_service.get(), &NotificationsInterface::ActionInvoked, this,
            [this](uint id, const QString& key) {
                // The service's signals can concern other programs' notifications, so the id has
                // to match; 0 means that none has been sent yet. The key "default" stands for a
                // click on the notification itself and counts as the action.
                if (id == m_id && m_id != 0 && (key == m_actionKey || key == u"default")) {
                    Q_EMIT ActionInvoked();
                }
            });
    connect(m_service.get(), &NotificationsInterface::NotificationClosed, this,
            [this](uint id, uint) {
                if (id == m_id && m_id != 0) {
                    Q_EMIT Finished();
                }
            });
    // A service that has left the bus can no longer report the closing, so its departure ends the
    // wait too.
    auto* watcher =
        new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { Q_EMIT Finished(); });

    // A service that reads markup would take a '&' or '<' of a plate or a
    // description for the start of a tag.
    QString body = content.body;
    const QDBusReply<QStringList> capabilities = m_service->call(QStringLiteral("GetCapabilities"));
    // If the question fails, the body goes out unescaped as plain text. With markup, "A<B" is sent
    // as "A&lt;B".
    if (capabilities.isValid() && capabilities.value().contains(QStringLiteral("body-markup"))) {
        body = body.toHtmlEscaped();
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), content.desktopEntry);
    // The 0 replaces no earlier notification and has to be a uint, the type the service expects;
    // the -1 leaves the expiry time to the service. The actions are a flat list of key and label
    // pairs.
    const QDBusReply<uint> reply = m_service->call(
        QStringLiteral("Notify"), content.appName, uint{0}, content.appIcon, content.title, body,
        QStringList{content.actionKey, content.actionLabel}, hints, -1);
    if (!reply.isValid()) {
        if (failure != nullptr) {
            *failure = reply.error().message();
        }
        return Outcome::NoService;
    }
    m_id = reply.value();
    return Outcome::Sent;
}
