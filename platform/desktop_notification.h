#pragma once

#include <QDBusAbstractInterface>
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

// The freedesktop notification service (org.freedesktop.Notifications) as seen
// from the session bus. Its D-Bus signals arrive as the Qt signals of the same
// name once something is connected to them.
class NotificationsInterface : public QDBusAbstractInterface {
    Q_OBJECT
public:
    explicit NotificationsInterface(const QDBusConnection& bus, QObject* parent = nullptr);

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);
};

// One desktop notification with one action button, sent through the
// notification service, and what becomes of it.
class DesktopNotification : public QObject {
    Q_OBJECT
public:
    struct Content {
        QString appName;
        QString appIcon;
        QString desktopEntry; // the launcher entry's name without ".desktop"
        QString title;
        QString body; // plain text; escaped when the service reads markup
        QString actionKey;
        QString actionLabel;
    };

    enum class Outcome { Sent, NoBus, NoService };

    explicit DesktopNotification(QDBusConnection bus, QObject* parent = nullptr);
    ~DesktopNotification() override;

    // Sends the notification. On NoBus and NoService, `failure` (when given)
    // receives the bus's own words for what went wrong.
    Outcome Send(const Content& content, QString* failure = nullptr);

Q_SIGNALS:
    // The user chose the action of the notification sent.
    void ActionInvoked();
    // The notification is gone: closed, expired, or its service has left the bus.
    void Finished();

private:
    QDBusConnection m_bus;
    std::unique_ptr<NotificationsInterface> m_service;
    uint m_id = 0;
    QString m_actionKey;
};
