#include "app/exe_files.h"

#include <QFile>

QString InExeFolder(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/'))) {
        return folder + name;
    }
    return folder + QLatin1Char('/') + name;
}

std::filesystem::path ToFsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void ReportSettingsFileError(UserPrompts& prompts, QWidget* owner, SettingsStep step,
                             const std::string& failure) {
    const QString heading = step == SettingsStep::Read
                                ? QStringLiteral("Le impostazioni non sono state lette.")
                                : QStringLiteral("Le impostazioni non sono state salvate.");
    prompts.ShowMessage(owner, heading + QLatin1Char('\n') + QString::fromStdString(failure),
                        QStringLiteral("GARAGIONA"), UserPrompts::Icon::None);
}
