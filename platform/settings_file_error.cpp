#include "platform/settings_file_error.h"

#include <QString>

void ReportSettingsFileError(UserPrompts& prompts, QWidget* owner, SettingsStep step,
                             const std::string& failure) {
    const QString heading = step == SettingsStep::Read
                                ? QStringLiteral("Le impostazioni non sono state lette.")
                                : QStringLiteral("Le impostazioni non sono state salvate.");
    prompts.ShowMessage(owner, heading + QLatin1Char('\n') + QString::fromStdString(failure),
                        QStringLiteral("GARAGIONA"), UserPrompts::Icon::None);
}
