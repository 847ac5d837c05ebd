#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

// A stand-in for the desktop's notification service: exported on the session
// bus by the test, it records every Notify call and gives the ids 42, 43, ...
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString appName, appIcon, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    std::vector<Call> calls;

public Q_SLOTS:
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    uint Notify(const QString& appName, uint, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
        calls.push_back({appName, appIcon, summary, body, actions, hints});
        return static_cast<uint>(41 + calls.size());
    }
    void CloseNotification(uint) {}
};
