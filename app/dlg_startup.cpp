// Start-up of the main window: controls placed for the screen, the register
// loaded, the display preferences read, the lists and the summary filled.

#include "app/garagiona_dlg.h"

#include "app/exe_files.h"

#include "app/layout_controls.h"
#include "platform/images.h"
#include "platform/report_list_view.h"
#include "settings/ini.h"

#include <QDir>
#include <QPushButton>
#include <QRect>
#include <QShowEvent>
#include <QTimer>

#include <filesystem>
#include <string>

namespace {

void SetButtonImage(QPushButton& button, const QImage& image, const QString& tip) {
    button.setIcon(QIcon(QPixmap::fromImage(image)));
    button.setIconSize(image.size());
    button.setToolTip(tip);
}

} // namespace

void CGARAGIONADlg::OnInitDialog() {
    Guard([this] {
        // The About box is reached by F1 and the window's context menu
        // (keyPressEvent, contextMenuEvent).
        setWindowIcon(AppIcon());

        const QRect screen = WindowScreenArea(m_env.screenWidth, m_env.screenHeight);
        m_layoutOrigin = screen.topLeft();
        LayoutControls(screen.width(), screen.height());

        // The images fill the buttons with a margin; the layout sized the buttons.
        const ButtonImages images = PaintButtonImages(ButtonImageSide(m_saveButton->size()));
        SetButtonImage(*m_saveButton, images.save, QStringLiteral("Salva"));
        SetButtonImage(*m_exitButton, images.exit, QStringLiteral("Esci"));
        SetButtonImage(*m_settingsButton, images.settings, QStringLiteral("Impostazioni"));
        SetButtonImage(*m_exportButton, images.exportSheet, QStringLiteral("Esporta Excel"));

        if (!FileExists(DataFilePath()) && FileExists(ExchangeFilePath())) {
            ImportExchangeFile(ExchangeFilePath());
        }

        // Full-row selection and grid lines are the list view's own style.
        // A load error is reported and the start-up goes on with what was read.
        Guard([this] { LoadDataAndStartHistory(); });
        FillVehicleList();

        m_iniPath = InExeFolder(m_exeDir, QStringLiteral("Garagiona.ini"));
        const std::filesystem::path iniPath = ToFsPath(m_iniPath);
        if (FileExists(m_iniPath)) {
            Ini ini;
            if (std::string failure; !ini.Read(iniPath, &failure)) {
                ReportSettingsFileError(Prompts(), this, SettingsStep::Read, failure);
            }
            // The list font size and the column widths of the file are not taken.
            m_fontName = ini.FontLabel();
            m_fontSize = ini.m_font_size;
            m_fontWeight = ini.m_font_bold;
            m_fontItalic = ini.m_font_italic;
            m_fontUnderline = ini.m_font_underline;
            m_fontStrikeout = ini.m_font_strikeout;
            m_fontColor = ini.m_font_color;
        } else {
            m_fontName = u"Comic Sans Ms";
            m_fontSize = 100;
            m_fontWeight = 100;
            m_fontItalic = m_fontUnderline = m_fontStrikeout = 0;
            m_fontColor = 0;
            if (std::string failure; !Ini().Write(iniPath, &failure)) {
                ReportSettingsFileError(Prompts(), this, SettingsStep::Write, failure);
            }
        }

        // Italic, underline and strike-out wait for the next rebuild of the font.
        m_font = CreateListFont(false);
        ApplyFontAndColours();

        const int q = m_vehicleList->ClientWidth() / 4;
        for (int& width : m_colWidths) {
            if (width == 0) {
                width = q;
            }
        }

        m_selVehicle = -1;
        m_category = 0;
        ShowBoundValues();
        BuildEntryColumns();
        FillEntryList();
        BuildDeadlineSummary();
    });
}

int CGARAGIONADlg::DoModal() {
    OnInitDialog();
    return exec();
}

// The layout gives the window the whole screen, frame included. The frame is
// known only once the window is shown (and, with a window manager, a moment
// later), so the client area is fitted again then.
void CGARAGIONADlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || !m_layoutScreen.isValid()) {
        return;
    }
    const auto fit = [this] {
        const QSize frameExtra = frameGeometry().size() - geometry().size();
        move(m_layoutOrigin);
        resize(m_layoutScreen - frameExtra);
    };
    fit();
    QTimer::singleShot(0, this, fit);
}
