/*
 * Fills a dialog from a ChosenFont and reads one back from its widgets. The constructor sets the
 * starting values and connects the inputs last; from then on a change in one of them runs
 * UpdateSample, which checks the size, switches OK on or off and redraws the sample from Chosen().
 * The widgets themselves hold the choice, and lastValidSize is the one value kept beside them.
 * Sizes are whole tenths of a point, so 10,5 is 105.
 */
#include "platform/font_chooser.h"

#include "platform/color_combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr std::array kCommonSizes{6,  7,  8,  9,  10, 11, 12, 14, 16,
                                  18, 20, 22, 24, 26, 28, 36, 48, 72};
// In tenths: the largest size accepted is 1638 points.
constexpr int kLargestSizeTenths = 16380;

struct NamedWeight {
    const char* name;
    int weight;
};

// The number is stored as the item's data, by which the constructor finds the weight and Chosen()
// reads it back.
constexpr std::array<NamedWeight, 9> kWeights{{
    {"Sottile", 100},
    {"Extra leggero", 200},
    {"Leggero", 300},
    {"Normale", 400},
    {"Medio", 500},
    {"Semigrassetto", 600},
    {"Grassetto", 700},
    {"Extra grassetto", 800},
    {"Nero", 900},
}};

// "10", "10,5" or "10.5" points in tenths of a point; nothing for a text that
// is not a size.
std::optional<int> ParseSizeTenths(QString text) {
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double points = text.toDouble(&ok);
    if (!ok || !(points > 0.0 && points <= kLargestSizeTenths / 10.0))
        return std::nullopt;
    // Rounds to the nearest tenth: "10,25" gives 103. A text such as "0,04" is above zero but
    // rounds to 0, hence the second check.
    const long tenths = std::lround(points * 10.0);
    if (tenths <= 0)
        return std::nullopt;
    return static_cast<int>(tenths);
}

// The reverse of ParseSizeTenths: 100 gives "10" and 105 gives "10,5".
QString SizeText(int tenths) {
    if (tenths % 10 == 0)
        return QString::number(tenths / 10);
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

} // namespace

// Plain pointers to widgets that belong to the dialog through their Qt parent, so nothing is
// deleted here.
struct FontChooser::Widgets {
    QComboBox* face = nullptr;
    QComboBox* size = nullptr;
    QComboBox* weight = nullptr;
    QCheckBox* italic = nullptr;
    QCheckBox* underline = nullptr;
    QCheckBox* strikeOut = nullptr;
    ColorCombo* color = nullptr;
    QLabel* sample = nullptr;
    QDialogButtonBox* buttons = nullptr;
    // The size that Chosen() falls back on while the field holds no valid one.
    int lastValidSize = 100;
};

namespace {

QComboBox* MakeCombo(QWidget* parent, const char* name, bool editable) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(editable);
    // Otherwise Enter in an editable box would add the typed text to its list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QLatin1String(name));
    check->setChecked(checked);
    return check;
}

} // namespace

FontChooser::FontChooser(const ChosenFont& initial, QWidget* parent)
    : QDialog(parent), m_w(std::make_unique<Widgets>()) {
    setWindowTitle(QStringLiteral("Carattere"));
    Widgets& w = *m_w;

    w.face = MakeCombo(this, "faceCombo", true);
    // Private families are meant for the system's own interface and are left out of the list.
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            w.face->addItem(family);
    // Typing part of a name lists the faces that contain it.
    w.face->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Matching in the middle of a name needs the popup set above: inline completion, the default
    // of an editable box, can only extend what was typed.
    w.face->completer()->setFilterMode(Qt::MatchContains);
    // A face that this machine lacks stays the chosen one until the user picks another.
    const int face = w.face->findText(initial.faceName, Qt::MatchFixedString);
    // The search ignores case, so "arial" finds "Arial" and takes the list's spelling.
    if (face >= 0)
        w.face->setCurrentIndex(face);
    // Chosen() reads this text and not the index, so a missing face keeps its name though no item
    // stands for it. It has to follow setCurrentIndex, which overwrites the text.
    w.face->setEditText(face >= 0 ? w.face->itemText(face) : initial.faceName);

    w.size = MakeCombo(this, "sizeCombo", true);
    for (const int points : kCommonSizes)
        w.size->addItem(QString::number(points));
    // Going through the text and back puts the caller's size to the same test as a typed one: 105
    // stays 105, while 0 or 20000 becomes 100.
    w.lastValidSize = ParseSizeTenths(SizeText(initial.sizeTenths)).value_or(100);
    w.size->setEditText(SizeText(w.lastValidSize));

    w.weight = MakeCombo(this, "weightCombo", false);
    for (const NamedWeight& named : kWeights)
        w.weight->addItem(QString::fromLatin1(named.name), named.weight);
    int weight = w.weight->findData(initial.weight);
    // A weight outside the table gets an item of its own, e.g. "Peso 450", so that opening the
    // dialog and pressing OK does not change it.
    if (weight < 0) {
        w.weight->addItem(QStringLiteral("Peso %1").arg(initial.weight), initial.weight);
        weight = w.weight->count() - 1;
    }
    w.weight->setCurrentIndex(weight);

    w.italic = MakeCheck(this, "italicCheck", QStringLiteral("Corsivo"), initial.italic);
    w.underline =
        MakeCheck(this, "underlineCheck", QStringLiteral("Sottolineato"), initial.underline);
    w.strikeOut = MakeCheck(this, "strikeOutCheck", QStringLiteral("Barrato"), initial.strikeOut);

    w.color = new ColorCombo(this);
    w.color->setObjectName(QStringLiteral("colorCombo"));
    w.color->SetColor(initial.color);

    w.sample = new QLabel(QStringLiteral("AaBbYyZz àèìòù"), this);
    w.sample->setObjectName(QStringLiteral("sample"));
    w.sample->setAlignment(Qt::AlignCenter);
    w.sample->setMinimumSize(280, 90);
    // Without this the label would not paint the white background that UpdateSample puts in its
    // palette.
    w.sample->setAutoFillBackground(true);

    w.buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The standard buttons would otherwise take their text from Qt or the desktop, in whatever
    // language that is.
    w.buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    w.buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    connect(w.buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(w.buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Tipo di carattere:"), w.face);
    form->addRow(QStringLiteral("&Dimensione:"), w.size);
    form->addRow(QStringLiteral("&Stile:"), w.weight);
    form->addRow(QStringLiteral("C&olore:"), w.color);

    auto* effects = new QGroupBox(QStringLiteral("Effetti"), this);
    auto* effectsLayout = new QHBoxLayout(effects);
    effectsLayout->addWidget(w.italic);
    effectsLayout->addWidget(w.underline);
    effectsLayout->addWidget(w.strikeOut);

    auto* sampleBox = new QGroupBox(QStringLiteral("Esempio"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(w.sample);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effects);
    layout->addWidget(sampleBox);
    layout->addWidget(w.buttons);

    // Connected only now that all widgets exist and hold their values: UpdateSample uses nearly
    // all of them, and a signal sent earlier would reach it with null pointers. The call at the
    // end then sets the first sample and the state of OK.
    connect(w.face, &QComboBox::currentTextChanged, this, &FontChooser::UpdateSample);
    connect(w.size, &QComboBox::currentTextChanged, this, &FontChooser::UpdateSample);
    connect(w.weight, &QComboBox::currentIndexChanged, this, &FontChooser::UpdateSample);
    for (QCheckBox* check : {w.italic, w.underline, w.strikeOut})
        connect(check, &QCheckBox::toggled, this, &FontChooser::UpdateSample);
    connect(w.color, &ColorCombo::colorChanged, this, &FontChooser::UpdateSample);
    UpdateSample();
}

// Defined here because unique_ptr needs the complete Widgets to delete it, and the header only
// declares it.
FontChooser::~FontChooser() = default;

ChosenFont FontChooser::Chosen() const {
    const Widgets& w = *m_w;
    ChosenFont chosen;
    chosen.faceName = w.face->currentText().trimmed();
    // If the field goes from "12" to "abc", the size stays 120.
    chosen.sizeTenths = ParseSizeTenths(w.size->currentText()).value_or(w.lastValidSize);
    chosen.weight = w.weight->currentData().toInt();
    chosen.italic = w.italic->isChecked();
    chosen.underline = w.underline->isChecked();
    chosen.strikeOut = w.strikeOut->isChecked();
    chosen.color = w.color->Color();
    return chosen;
}

void FontChooser::UpdateSample() {
    Widgets& w = *m_w;
    const std::optional<int> size = ParseSizeTenths(w.size->currentText());
    // While the size is not valid OK is off, and the sample goes on showing the last valid one.
    w.buttons->button(QDialogButtonBox::Ok)->setEnabled(size.has_value());
    if (size)
        w.lastValidSize = *size;

    const ChosenFont chosen = Chosen();
    QFont font(chosen.faceName);
    // Always above zero, as setPointSizeF requires: both the parsed size and the fallback are at
    // least one tenth.
    font.setPointSizeF(chosen.sizeTenths / 10.0);
    // QFont takes weights from 1 to 1000. The limit applies to the sample alone; Chosen() still
    // returns the weight as it was given.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(chosen.weight, 1, 1000)));
    font.setItalic(chosen.italic);
    font.setUnderline(chosen.underline);
    font.setStrikeOut(chosen.strikeOut);
    w.sample->setFont(font);

    QPalette palette = w.sample->palette();
    palette.setColor(QPalette::WindowText, chosen.color);
    // Fixed to white, so that the sample looks the same under a dark desktop theme.
    palette.setColor(QPalette::Window, Qt::white);
    w.sample->setPalette(palette);
}
