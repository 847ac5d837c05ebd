#include "ui/font_settings.h"

#include "platform/font_chooser.h"
#include "platform/report_list_view.h"
#include "platform/settings_file_error.h"
#include "settings/font_metrics.h"
#include "settings/ini.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>

namespace {

// Colours are kept as 0x00BBGGRR, as the settings file stores them.
QColor ColourFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

std::uint32_t BgrFromColour(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// Background of the summary box.
const QColor kSummaryBackground(245, 245, 245);

void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget.setPalette(palette);
}

} // namespace

FontSettings::FontSettings(QWidget& window, FontTargets targets, ListHost& host)
    : m_window(window), m_targets(targets), m_host(host) {}

void FontSettings::Take(const Ini& ini) {
    m_fontName = ini.FontLabel();
    m_fontSize = ini.m_font_size;
    m_fontWeight = ini.m_font_bold;
    m_fontItalic = ini.m_font_italic;
    m_fontUnderline = ini.m_font_underline;
    m_fontStrikeout = ini.m_font_strikeout;
    m_fontColor = ini.m_font_color;
}

void FontSettings::TakeDefaults() {
    m_fontName = u"Comic Sans Ms";
    m_fontSize = 100;
    m_fontWeight = 100;
    m_fontItalic = m_fontUnderline = m_fontStrikeout = 0;
    m_fontColor = 0;
}

QFont FontSettings::CreateListFont(bool withEffects) const {
    QFont font;
    // A face missing on this machine gives Qt's nearest match; m_fontName keeps
    // the stored name all the same.
    font.setFamily(QString::fromStdU16String(m_fontName));
    // A size outside 6 to 72 points is drawn at the nearest bound; m_fontSize
    // keeps the stored one until the user chooses another.
    const int height = FontHeightForCreation(m_window.logicalDpiY(), DisplaySizeTenths(m_fontSize));
    font.setPixelSize(std::max(std::abs(height), 1));
    // When the face is missing, a light weight would pick the stand-in face's
    // light cut, on which points and commas all but vanish ("1.234,50" reads
    // as "1234,50"). Windows draws a face without such a cut at its regular
    // weight; so does this program for a stand-in face.
    int weight = std::clamp(m_fontWeight, 1, 1000);
    if (weight < QFont::Normal && !QFontDatabase::hasFamily(font.family())) {
        weight = QFont::Normal;
    }
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(withEffects && m_fontItalic != 0);
    font.setUnderline(withEffects && m_fontUnderline != 0);
    font.setStrikeOut(withEffects && m_fontStrikeout != 0);
    return font;
}

void FontSettings::Apply(bool withEffects) {
    m_font = CreateListFont(withEffects);
    const QColor colour = ColourFromBgr(m_fontColor);
    for (ReportListView* list : {&m_targets.vehicleList, &m_targets.entryList}) {
        list->SetTextColor(colour);
        list->setFont(m_font);
    }
    QPlainTextEdit& summaryBox = m_targets.summaryBox;
    summaryBox.setFont(m_font);
    QPalette summary = summaryBox.palette();
    summary.setColor(QPalette::Base, kSummaryBackground);
    summary.setColor(QPalette::Text, colour);
    summaryBox.setPalette(summary);

    for (QRadioButton* button : m_targets.categoryButtons) {
        SetTextColour(*button, colour);
    }
    SetTextColour(m_targets.buttonFrame, colour);
    m_window.update();
}

void FontSettings::Choose(const std::filesystem::path& iniPath,
                          const std::array<int, 5>& columnWidths) {
    m_host.ReadBackBoundValues();

    ChosenFont initial;
    initial.faceName =
        QString::fromStdU16String(m_fontName).left(static_cast<int>(Ini::kFontLabelMaxLength));
    // The stored size as it is, halves of a point included (10,5 reopens as 10,5).
    initial.sizeTenths = m_fontSize;
    initial.weight = m_fontWeight;
    initial.italic = m_fontItalic != 0;
    initial.underline = m_fontUnderline != 0;
    initial.strikeOut = m_fontStrikeout != 0;
    initial.color = ColourFromBgr(m_fontColor);

    FontChooser chooser(initial, &m_window);
    if (m_host.Prompts().RunModal(chooser) == QDialog::Accepted) {
        const ChosenFont chosen = chooser.Chosen();
        m_fontName = chosen.faceName.toStdU16String();
        m_fontSize = chosen.sizeTenths;
        m_fontWeight = chosen.weight;
        m_fontItalic = chosen.italic ? 1 : 0;
        m_fontUnderline = chosen.underline ? 1 : 0;
        m_fontStrikeout = chosen.strikeOut ? 1 : 0;
        m_fontColor = BgrFromColour(chosen.color);

        Ini ini;
        ini.SetFontLabel(m_fontName);
        ini.m_font_size = m_fontSize;
        ini.m_font_bold = m_fontWeight;
        ini.m_font_italic = m_fontItalic;
        ini.m_font_underline = m_fontUnderline;
        ini.m_font_strikeout = m_fontStrikeout;
        ini.m_font_color = m_fontColor;
        ini.SetColumnWidths(columnWidths);
        if (std::string failure; !ini.Write(iniPath, &failure)) {
            ReportSettingsFileError(m_host.Prompts(), &m_window, SettingsStep::Write, failure);
        }
        m_host.ShowBoundValues();
    }

    // Cancelled or not, the font is rebuilt: this is also where the italic,
    // underline and strike-out of the settings file first take effect.
    Apply(true);
}
