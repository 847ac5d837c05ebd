#include "ui/calendar_command.h"

#include "datafile/register_session.h"
#include "exchange/calendar_export.h"
#include "platform/output_file.h"
#include "platform/save_file_dialog.h"
#include "ui/list_host.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <filesystem>
#include <optional>
#include <string>

CalendarCommand::CalendarCommand(QWidget& window, const RegisterSession& session, ListHost& host)
    : m_window(window), m_session(session), m_host(host) {}

void CalendarCommand::Run() {
    const QString path = AskSaveFile(
        m_host.Prompts(), &m_window,
        {QStringLiteral("Esporta scadenze nel calendario"), QStringLiteral("calendarFile"),
         QString::fromUtf8(kCalendarFileName.data(),
                           static_cast<qsizetype>(kCalendarFileName.size())),
         QStringLiteral("Calendario iCalendar (*.ics)"), QStringLiteral("ics")});
    if (path.isEmpty()) {
        return;
    }
    const std::time_t now = m_host.Now();
    const std::string bytes =
        CalendarBytes(CollectDeadlineCalendar(m_session.Vehicles(), now, std::nullopt), now);
    WriteOutputFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    m_host.Prompts().ShowMessage(&m_window, QDir::toNativeSeparators(path),
                                 QStringLiteral("Esportazione terminata!!"),
                                 UserPrompts::Icon::Information);
}
