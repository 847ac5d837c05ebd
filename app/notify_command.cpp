#include "app/notify_command.h"

#include "app/exe_files.h"
#include "datafile/register_file.h"
#include "datafile/register_session.h"
#include "platform/desktop_notification.h"
#include "platform/quiet_qt_messages.h"
#include "reports/due_deadlines.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultDays = 30;
// Lines past this number are counted in a closing line of the body, not shown.
constexpr int kShownItems = 5;
// The process waits for the user's answer while the notification is shown,
// but not for ever: a service may keep it without ever saying it is gone.
constexpr int kLongestWaitMs = 12 * 60 * 60 * 1000;

// Line breaks inside the text, as an exception's message may hold, become spaces, so each call
// prints exactly one line.
void PrintLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

// The register as the window would show it; a damaged file gives the
// vehicles read before the damage, and its message. Nothing is written.
int LoadForNotification(const QString& exeDir, VehicleArray& vehicles) {
    try {
        LoadDataFile(DataFileIn(ToFsPath(exeDir)), vehicles, DamagedFileCopy::Skip);
    } catch (const std::exception& error) {
        PrintLine(QStringLiteral("GARAGIONA: ") + QString::fromUtf8(error.what()));
        // The caller does not stop on this 1: it still looks for deadlines in the vehicles that
        // were read.
        return 1;
    }
    return 0;
}

// Five lines are shown as they are; six give five and "e un'altra scadenza"; eight give five and
// "e altre 3 scadenze".
QString NotificationBody(const std::vector<std::u16string>& lines) {
    QStringList shown;
    for (std::size_t i = 0; i < lines.size() && i < kShownItems; ++i) {
        shown.append(QString::fromStdU16String(lines[i]));
    }
    // Cannot wrap below zero, since `shown` holds at most as many items as `lines`.
    const std::size_t more = lines.size() - static_cast<std::size_t>(shown.size());
    if (more == 1) {
        shown.append(QStringLiteral("e un'altra scadenza"));
    } else if (more > 1) {
        shown.append(QStringLiteral("e altre %1 scadenze").arg(more));
    }
    return shown.join(QLatin1Char('\n'));
}

// Returns `status` on every path, so a notification that could not be sent is reported on standard
// error but leaves the exit status as it was.
int Notify(QCoreApplication& app, const std::vector<std::u16string>& lines, int status) {
    DesktopNotification notification(QDBusConnection::sessionBus());
    const DesktopNotification::Content content{
        QStringLiteral("GARAGIONA"),     QStringLiteral("garagiona"),
        QStringLiteral("garagiona"),     QStringLiteral("GARAGIONA: scadenze"),
        NotificationBody(lines),         QStringLiteral("apri"),
        QStringLiteral("Apri GARAGIONA")};
    // D-Bus says why in English; the user reads one Italian line.
    switch (notification.Send(content)) {
    case DesktopNotification::Outcome::NoBus:
        PrintLine(QStringLiteral("GARAGIONA: scadenze non notificate, nessun bus di sessione "
                                 "D-Bus."));
        return status;
    case DesktopNotification::Outcome::NoService:
        PrintLine(QStringLiteral("GARAGIONA: scadenze non notificate, nessun servizio di "
                                 "notifica sul bus di sessione."));
        return status;
    case DesktopNotification::Outcome::Sent:
        break;
    }
    // The action starts this same executable with no arguments, which opens the window. It is
    // started detached so that it outlives this process, which quits even when the start fails.
    QObject::connect(&notification, &DesktopNotification::ActionInvoked, &app, [&app] {
        const QString program = QCoreApplication::applicationFilePath();
        if (!QProcess::startDetached(program, {})) {
            PrintLine(QStringLiteral("GARAGIONA: impossibile avviare %1.").arg(program));
        }
        app.quit();
    });
    QObject::connect(&notification, &DesktopNotification::Finished, &app, [&app] { app.quit(); });
    QTimer::singleShot(kLongestWaitMs, &app, [&app] { app.quit(); });
    app.exec();
    return status;
}

} // namespace

int RunNotifyCommand(int& argc, char** argv) {
    QuietQtMessages();
    QCoreApplication app(argc, argv);
    // Drops the program's name and --notifica: "garagiona --notifica 7" leaves just "7".
    const QStringList args = QCoreApplication::arguments().mid(2);
    int days = kDefaultDays;
    if (args.size() > 1) {
        PrintLine(QStringLiteral("GARAGIONA: uso: garagiona --notifica [GIORNI]"));
        return 2;
    }
    if (args.size() == 1) {
        const auto read = ReadCountArgument(args[0].toStdString(), kMaxDueDays);
        if (!read) {
            // The number is filled in before the user's text, so a "%1" typed in the argument is
            // not taken for a placeholder.
            PrintLine(QStringLiteral("GARAGIONA: --notifica vuole un numero di giorni da 0 a %1, "
                                     "non '%2'.")
                          .arg(kMaxDueDays)
                          .arg(args[0]));
            return 2;
        }
        days = *read;
    }
    VehicleArray vehicles;
    // The same folder the window uses; it is only read, never made.
    const int status = LoadForNotification(UserFilesFolder(), vehicles);
    const std::vector<std::u16string> lines =
        DueDeadlineLines(vehicles, std::time(nullptr), {days, 1000});
    // With nothing due no notification is sent, but a failed load still ends in 1.
    if (lines.empty()) {
        return status;
    }
    return Notify(app, lines, status);
}
