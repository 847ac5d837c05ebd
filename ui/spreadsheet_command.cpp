#include "ui/spreadsheet_command.h"

#include "datafile/register_session.h"
#include "exchange/spreadsheet_export.h"
#include "platform/output_file.h"
#include "platform/save_file_dialog.h"
#include "ui/list_host.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <string>

SpreadsheetCommand::SpreadsheetCommand(QWidget& window, const RegisterSession& session,
                                       ListHost& host)
    : m_window(window), m_session(session), m_host(host) {}

void SpreadsheetCommand::Run() {
    const std::time_t now = m_host.Now();
    const QString path =
        AskSaveFile(m_host.Prompts(), &m_window,
                    {QStringLiteral("Esporta foglio di calcolo"), QStringLiteral("spreadsheetFile"),
                     QString::fromStdString(ProposedSpreadsheetName(now)),
                     QStringLiteral("Foglio di calcolo (*.xlsx)"), QStringLiteral("xlsx")});
    if (path.isEmpty()) {
        return;
    }
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    const std::string bytes =
        SpreadsheetBytes(SpreadsheetSheets(m_session.Vehicles(), now), now, target);
    WriteOutputFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    m_host.Prompts().ShowMessage(&m_window, QDir::toNativeSeparators(path),
                                 QStringLiteral("Esportazione terminata!!"),
                                 UserPrompts::Icon::Information);
}
