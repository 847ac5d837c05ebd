#pragma once

#include "records/category.h"
#include "ui/list_host.h"

#include <QFont>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

class Ini;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QWidget;
class ReportListView;

// The controls that show the list font and the text colour.
struct FontTargets {
    ReportListView& vehicleList;
    ReportListView& entryList;
    QPlainTextEdit& summaryBox;
    std::array<QRadioButton*, kCategoryCount> categoryButtons;
    QGroupBox& buttonFrame;
};

// The list font and the control colours: the font as the settings file keeps
// it (face, size in tenths of a point, weight, italic, underline, strike-out,
// text colour), the font built from it and given with the colour to the
// lists, the summary box, the category buttons and the button frame, and the
// "Impostazioni" command, in which the user chooses them.
class FontSettings {
public:
    // `window` gives the pixels per inch the font is built for, and is
    // repainted once the font is applied.
    FontSettings(QWidget& window, FontTargets targets, ListHost& host);

    // The font of the settings file; its list font size and column widths are
    // not taken.
    void Take(const Ini& ini);
    // The font of a start without a settings file: Comic Sans Ms, size 100,
    // weight 100, no effects, black.
    void TakeDefaults();

    // Builds the font and gives it and the text colour to the controls. Italic,
    // underline and strike-out only `withEffects`: the start-up leaves them for
    // the next rebuild.
    void Apply(bool withEffects);

    // "Impostazioni": the font chooser, offered the font as it is. A confirmed
    // choice is written to the settings file at `iniPath` together with
    // `columnWidths`. Cancelled or not, the font is then rebuilt with its effects.
    void Choose(const std::filesystem::path& iniPath, const std::array<int, 5>& columnWidths);

private:
    QFont CreateListFont(bool withEffects) const;

    QWidget& m_window;
    FontTargets m_targets;
    ListHost& m_host;

    QFont m_font;
    std::u16string m_fontName = u"Comic Sans Ms";
    int m_fontSize = 100;
    int m_fontWeight = 100;
    std::uint8_t m_fontItalic = 0;
    std::uint8_t m_fontUnderline = 0;
    std::uint8_t m_fontStrikeout = 0;
    std::uint32_t m_fontColor = 0; // 0x00BBGGRR
};
