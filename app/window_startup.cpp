#include "app/window_startup.h"

#include "app/exe_files.h"
#include "app/garagiona_dlg.h"
#include "app/layout_controls.h"
#include "platform/images.h"
#include "platform/report_list_view.h"
#include "platform/settings_file_error.h"
#include "settings/ini.h"
#include "ui/font_settings.h"

#include <QPushButton>
#include <QRect>

#include <filesystem>
#include <string>

namespace {

void SetButtonImage(QPushButton& button, const QImage& image, const QString& tip) {
    button.setIcon(QIcon(QPixmap::fromImage(image)));
    button.setIconSize(image.size());
    button.setToolTip(tip);
}

} // namespace

WindowStartup::WindowStartup(CGARAGIONADlg& window) : m_window(window) {}

void WindowStartup::Run() {
    CGARAGIONADlg& window = m_window;
    window.Guard([this, &window] {
        // The About box is reached by F1 and the window's context menu
        // (keyPressEvent, contextMenuEvent).
        window.setWindowIcon(AppIcon());

        const QRect screen = WindowScreenArea(window.m_env.screenWidth, window.m_env.screenHeight);
        window.m_layoutOrigin = screen.topLeft();
        window.LayoutControls(screen.width(), screen.height());
        ShowButtonImages();

        if (!window.FileExists(window.DataFilePath()) &&
            window.FileExists(window.ExchangeFilePath())) {
            window.ImportExchangeFile(window.ExchangeFilePath());
        }

        // Full-row selection and grid lines are the list view's own style.
        // A load error is reported and the start-up goes on with what was read.
        window.Guard([&window] { window.LoadDataAndStartHistory(); });
        window.FillVehicleList();

        ReadSettingsFile();
        // Italic, underline and strike-out wait for the next rebuild of the font.
        window.m_fontSettings->Apply(false);

        const int q = window.m_vehicleList->ClientWidth() / 4;
        for (int& width : window.m_colWidths) {
            if (width == 0) {
                width = q;
            }
        }

        window.m_selVehicle = -1;
        window.m_category = 0;
        window.ShowBoundValues();
        window.BuildEntryColumns();
        window.FillEntryList();
        window.BuildDeadlineSummary();
    });
}

// The images fill the buttons with a margin; the layout sized the buttons.
void WindowStartup::ShowButtonImages() {
    CGARAGIONADlg& window = m_window;
    const ButtonImages images = PaintButtonImages(ButtonImageSide(window.m_saveButton->size()));
    SetButtonImage(*window.m_saveButton, images.save, QStringLiteral("Salva"));
    SetButtonImage(*window.m_exitButton, images.exit, QStringLiteral("Esci"));
    SetButtonImage(*window.m_settingsButton, images.settings, QStringLiteral("Impostazioni"));
    SetButtonImage(*window.m_exportButton, images.exportSheet, QStringLiteral("Esporta Excel"));
}

// The font of the settings file; without one, the defaults, written as a new
// settings file.
void WindowStartup::ReadSettingsFile() {
    CGARAGIONADlg& window = m_window;
    window.m_iniPath = InExeFolder(window.m_exeDir, QStringLiteral("Garagiona.ini"));
    const std::filesystem::path iniPath = ToFsPath(window.m_iniPath);
    if (window.FileExists(window.m_iniPath)) {
        Ini ini;
        if (std::string failure; !ini.Read(iniPath, &failure)) {
            ReportSettingsFileError(window.Prompts(), &window, SettingsStep::Read, failure);
        }
        window.m_fontSettings->Take(ini);
    } else {
        window.m_fontSettings->TakeDefaults();
        if (std::string failure; !Ini().Write(iniPath, &failure)) {
            ReportSettingsFileError(window.Prompts(), &window, SettingsStep::Write, failure);
        }
    }
}
