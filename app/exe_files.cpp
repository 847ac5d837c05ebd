#include "app/exe_files.h"

#include "settings/ini.h"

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

void ReportSettingsFileError(UserPrompts& prompts, QWidget* owner) {
    prompts.ShowMessage(owner,
                        QString::fromUtf8(kIniFileErrorText.data(),
                                          static_cast<qsizetype>(kIniFileErrorText.size())),
                        QStringLiteral("GARAGIONA"), UserPrompts::Icon::None);
}
