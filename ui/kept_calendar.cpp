#include "ui/kept_calendar.h"

#include "datafile/register_session.h"
#include "exchange/calendar_export.h"
#include "platform/output_file.h"
#include "platform/save_file_dialog.h"
#include "records/garagiona_error.h"
#include "ui/list_host.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <filesystem>
#include <string>

namespace {

const QString kTitle = QStringLiteral("Tieni aggiornato il calendario");
const QString kPathKey = QStringLiteral("calendario/file");

// The user's configuration of the program. Its path is worked out at every
// use, from the desktop's configuration folder as it is then.
QString ConfigFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/garagiona/garagiona.conf");
}

void StoreKeptPath(const QString& path) {
    QSettings settings(ConfigFile(), QSettings::IniFormat);
    if (path.isEmpty()) {
        settings.remove(kPathKey);
    } else {
        settings.setValue(kPathKey, path);
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw GaragionaError("Impossibile scrivere il file " +
                             QDir::toNativeSeparators(ConfigFile()).toStdString() + ".");
    }
}

} // namespace

KeptCalendar::KeptCalendar(QWidget& window, const RegisterSession& session, ListHost& host)
    : m_window(window), m_session(session), m_host(host),
      m_path(QSettings(ConfigFile(), QSettings::IniFormat).value(kPathKey).toString()) {}

void KeptCalendar::Set(bool on) {
    if (!on) {
        StoreKeptPath({});
        m_path.clear();
        m_written.reset();
        return;
    }
    const QString path =
        AskSaveFile(m_host.Prompts(), &m_window,
                    {kTitle, QStringLiteral("keptCalendarFile"),
                     QString::fromUtf8(kCalendarFileName.data(),
                                       static_cast<qsizetype>(kCalendarFileName.size())),
                     QStringLiteral("Calendario iCalendar (*.ics)"), QStringLiteral("ics")});
    if (path.isEmpty()) {
        return;
    }
    Write(path, CollectDeadlineCalendar(m_session.Vehicles(), m_host.Now(), std::nullopt));
    StoreKeptPath(path);
    m_path = path;
    m_host.Prompts().ShowMessage(&m_window,
                                 QStringLiteral("Il calendario %1 sarà riscritto dopo ogni "
                                                "modifica del registro.")
                                     .arg(QDir::toNativeSeparators(path)),
                                 kTitle, UserPrompts::Icon::Information);
}

void KeptCalendar::RegisterChanged() {
    if (m_path.isEmpty() || !m_session.ReadFailure().empty()) {
        return;
    }
    m_host.Guard([this] {
        DeadlineCalendar calendar =
            CollectDeadlineCalendar(m_session.Vehicles(), m_host.Now(), std::nullopt);
        if (m_written && m_writtenPath == m_path && *m_written == calendar) {
            return;
        }
        try {
            Write(m_path, calendar);
        } catch (const GaragionaError& error) {
            if (!m_failureShown) {
                m_failureShown = true;
                m_host.Prompts().ShowMessage(
                    &m_window,
                    QString::fromStdString(error.what()) +
                        QStringLiteral("\nIl calendario sarà riscritto alla prossima modifica."),
                    kTitle, UserPrompts::Icon::Exclamation);
            }
        }
    });
}

void KeptCalendar::Write(const QString& path, const DeadlineCalendar& calendar) {
    const std::string bytes = CalendarBytes(calendar, m_host.Now());
    WriteOutputFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    m_written = calendar;
    m_writtenPath = path;
    m_failureShown = false;
}
