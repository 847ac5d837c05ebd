#include "ui/record_form.h"

#include "platform/user_prompts.h"
#include "records/date_text.h"
#include "records/field_text.h"
#include "reports/fill_up_marks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A single-line edit that reports every loss of the keyboard focus, as the
// form needs to tidy a field the moment the user leaves it. A popup (the
// edit's own context menu) takes the focus only for a moment and is not a
// leave.
class FieldEdit : public QLineEdit {
public:
    FieldEdit(QWidget* parent, std::function<void()> onLeave)
        : QLineEdit(parent), m_onLeave(std::move(onLeave)) {}

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason) {
            m_onLeave();
        }
    }

private:
    std::function<void()> m_onLeave;
};

struct Place {
    int x, y, width, height; // dialog units
};

constexpr int kFormWidth = 373;
constexpr int kFormHeight = 112;
constexpr Place kOk{316, 7, 50, 14};
constexpr Place kCancel{316, 24, 50, 14};
constexpr std::array<int, 5> kEditY = {18, 34, 49, 65, 80};
constexpr std::array<int, 5> kLabelY = {21, 37, 52, 68, 84};
constexpr int kEditX = 104;
constexpr int kEditWidth = 194;
constexpr int kEditHeight = 14;
constexpr int kLabelX = 7;
constexpr int kLabelHeight = 10;

QString ToQt(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

QString ToQt(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The marks of a fill-up under the fields of the Carburante form.
constexpr Place kFullBox{104, 97, 44, 10};
constexpr Place kAfterMissedBox{150, 97, 170, 10};
constexpr Place kFuelLabel{7, 115, 50, 10};
constexpr Place kFuelChoice{104, 112, 80, 14};
constexpr int kFillUpFormHeight = 134;

// The fuels offered, in the order of the choice; Elettrico only when the
// Descrizione already names it.
constexpr std::array<Fuel, 5> kFuelChoices = {Fuel::Unnamed, Fuel::Benzina, Fuel::Gasolio,
                                              Fuel::Gpl, Fuel::Metano};

} // namespace

RecordForm::RecordForm(int labelWidth, int lastLabelWidth, int dateField, FormClock clock,
                       UserPrompts* prompts, QWidget* parent)
    : QDialog(parent), m_dateField(dateField), m_clock(std::move(clock)), m_prompts(prompts) {
    if (m_prompts == nullptr) {
        m_ownPrompts = std::make_unique<UserPrompts>();
        m_prompts = m_ownPrompts.get();
    }
    setWindowTitle(QStringLiteral("Inserimento dati"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    const auto place = [this](QWidget* w, Place p) {
        w->setGeometry(DuX(p.x), DuY(p.y), DuX(p.width), DuY(p.height));
    };

    // Created as OK, Cancel, then the five edits; the tab order is set below.
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    place(m_okButton, kOk);
    connect(m_okButton, &QPushButton::clicked, this, &RecordForm::accept);

    m_cancelButton = new QPushButton(QStringLiteral("Annulla"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    place(m_cancelButton, kCancel);
    connect(m_cancelButton, &QPushButton::clicked, this, &RecordForm::reject);

    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* edit = new FieldEdit(this, [this, i] {
            if (!m_ended) {
                FieldLeft(i);
            }
        });
        edit->setObjectName(QStringLiteral("edit%1").arg(i));
        edit->setMaxLength(std::numeric_limits<int>::max());
        place(edit, {kEditX, kEditY[k], kEditWidth, kEditHeight});
        m_edits[k] = edit;
    }
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("label%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        place(label, {kLabelX, kLabelY[k], i == 4 ? lastLabelWidth : labelWidth, kLabelHeight});
        m_labels[k] = label;
    }

    // Tab goes from field to field as they stand, then to OK and Cancel.
    for (int i = 0; i + 1 < 5; ++i) {
        setTabOrder(Edit(i), Edit(i + 1));
    }
    setTabOrder(Edit(4), m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    setFixedSize(DuX(kFormWidth), DuY(kFormHeight));
}

RecordForm::~RecordForm() = default;

// Dialog units of the form's font: a horizontal unit is a quarter of the
// average character width, a vertical unit an eighth of the character height.
int RecordForm::DuX(int du) const {
    const int base = std::max(1, QFontMetrics(font()).averageCharWidth());
    return (du * base + 2) / 4;
}

int RecordForm::DuY(int du) const {
    const int base = std::max(1, QFontMetrics(font()).height());
    return (du * base + 4) / 8;
}

void RecordForm::showEvent(QShowEvent* event) {
    if (!m_valuesShown) {
        m_valuesShown = true;
        ShowValues();
        // Ready to type: the first field has the focus, its text selected.
        Edit(0)->setFocus();
        Edit(0)->selectAll();
    }
    QDialog::showEvent(event);
}

void RecordForm::ShowValues() {
    // Only changed texts are set, so an untouched edit keeps its cursor and undo.
    for (std::size_t i = 0; i < 5; ++i) {
        const QString value = ToQt(m_value[i]);
        if (m_edits[i]->text() != value) {
            m_edits[i]->setText(value);
        }
        m_labels[i]->setText(ToQt(m_label[i]));
    }
}

void RecordForm::ReadValues() {
    for (std::size_t i = 0; i < 5; ++i) {
        m_value[i] = m_edits[i]->text().toStdU16String();
    }
}

void RecordForm::FieldLeft(int /*field*/) {}

void RecordForm::accept() {
    // A click on OK takes the focus from the edit first, so the field is
    // tidied before the values are taken. Enter leaves the focus where it is:
    // tidy that field here, so both ways give the same texts.
    for (int i = 0; i < 5; ++i) {
        if (Edit(i)->hasFocus()) {
            FieldLeft(i);
        }
    }
    // The date is tidied even when the user never entered its field.
    OnKillFocusDate();
    if (!DateIsValid() || !FieldsAreComplete()) {
        return;
    }
    ReadValues();
    m_ended = true;
    QDialog::accept();
}

void RecordForm::OnKillFocusDate() {
    ReadValues();
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    const auto k = static_cast<std::size_t>(m_dateField);
    if (const std::optional<std::u16string> date = NormalizeDate(m_value[k], now)) {
        m_value[k] = *date;
    }
    ShowValues();
}

bool RecordForm::DateIsValid() {
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    const QString typed = Edit(m_dateField)->text();
    if (NormalizeDate(typed.toStdU16String(), now)) {
        return true;
    }
    // The message box takes the focus for a moment; the field gets it back
    // afterwards, with the text selected for typing over it.
    m_prompts->ShowMessage(this, QStringLiteral("Data non valida: ") + typed, windowTitle(),
                           UserPrompts::Icon::Exclamation);
    Edit(m_dateField)->setFocus();
    Edit(m_dateField)->selectAll();
    return false;
}

bool RecordForm::FieldsAreComplete() {
    return true;
}

void RecordForm::done(int r) {
    m_ended = true;
    QDialog::done(r);
}

Crec::Crec(FormClock clock, UserPrompts* prompts, QWidget* parent)
    : RecordForm(50, 50, 0, std::move(clock), prompts, parent) {}

Crec::~Crec() = default;

void Crec::FieldLeft(int field) {
    switch (field) {
    case 0:
        OnKillFocusDate();
        break;
    case 1:
        ReadValues();
        ShowMarksOfDescription();
        break;
    case 2:
        OnKillFocusAmount();
        break;
    case 4:
        OnKillFocusPrice();
        break;
    default:
        break; // the kilometres are taken as typed, the description too
    }
}

void Crec::ShowFillUpMarks() {
    if (m_fullBox != nullptr) {
        return;
    }
    // A tick box is as wide as its text needs, whatever the font's units give.
    const auto place = [this](QWidget* w, Place p) {
        w->setGeometry(DuX(p.x), DuY(p.y), std::max(DuX(p.width), w->sizeHint().width()),
                       DuY(p.height));
    };
    m_fullBox = new QCheckBox(QStringLiteral("Pieno"), this);
    m_fullBox->setObjectName(QStringLiteral("fullBox"));
    place(m_fullBox, kFullBox);
    m_afterMissedBox = new QCheckBox(QStringLiteral("Dopo un rifornimento non registrato"), this);
    m_afterMissedBox->setObjectName(QStringLiteral("afterMissedBox"));
    place(m_afterMissedBox, kAfterMissedBox);
    auto* fuelLabel = new QLabel(QStringLiteral("Carburante"), this);
    fuelLabel->setObjectName(QStringLiteral("fuelLabel"));
    place(fuelLabel, kFuelLabel);
    m_fuelChoice = new QComboBox(this);
    m_fuelChoice->setObjectName(QStringLiteral("fuelChoice"));
    for (const Fuel fuel : kFuelChoices) {
        m_fuelChoice->addItem(ToQt(FuelName(fuel)), static_cast<int>(fuel));
    }
    place(m_fuelChoice, kFuelChoice);
    fuelLabel->setBuddy(m_fuelChoice);

    // Tab goes on from the last field through the marks, then to OK.
    setTabOrder(Edit(4), m_fullBox);
    setTabOrder(m_fullBox, m_afterMissedBox);
    setTabOrder(m_afterMissedBox, m_fuelChoice);
    setTabOrder(m_fuelChoice, OkButton());
    setFixedSize(DuX(kFormWidth), DuY(kFillUpFormHeight));

    connect(m_fullBox, &QCheckBox::toggled, this, [this] { OnMarksChosen(); });
    connect(m_afterMissedBox, &QCheckBox::toggled, this, [this] { OnMarksChosen(); });
    connect(m_fuelChoice, &QComboBox::activated, this, [this] { OnMarksChosen(); });
}

void Crec::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    ShowMarksOfDescription();
}

// The boxes and the choice as the Descrizione reads.
void Crec::ShowMarksOfDescription() {
    if (m_fullBox == nullptr) {
        return;
    }
    const FillUpMarks marks = ReadFillUpMarks(m_value[1]);
    const QSignalBlocker fullBlocker(m_fullBox);
    const QSignalBlocker missedBlocker(m_afterMissedBox);
    m_fullBox->setChecked(!marks.partial);
    m_afterMissedBox->setChecked(marks.afterMissed);
    int index = m_fuelChoice->findData(static_cast<int>(marks.fuel));
    if (index < 0) {
        m_fuelChoice->addItem(ToQt(FuelName(marks.fuel)), static_cast<int>(marks.fuel));
        index = m_fuelChoice->count() - 1;
    }
    m_fuelChoice->setCurrentIndex(index);
}

// The Descrizione rewritten to say what the boxes and the choice say.
void Crec::OnMarksChosen() {
    ReadValues();
    FillUpMarks marks;
    marks.partial = !m_fullBox->isChecked();
    marks.afterMissed = m_afterMissedBox->isChecked();
    marks.fuel = static_cast<Fuel>(m_fuelChoice->currentData().toInt());
    m_value[1] = WriteFillUpMarks(m_value[1], marks);
    ShowValues();
}

void Crec::OnKillFocusAmount() {
    ReadValues();
    m_value[2] = TidyAmount(std::move(m_value[2]));
    ShowValues();
}

void Crec::OnKillFocusPrice() {
    ReadValues();
    std::replace(m_value[4].begin(), m_value[4].end(), u'.', u',');
    ShowValues();
}

CRecd::CRecd(FormClock clock, UserPrompts* prompts, QWidget* parent)
    : RecordForm(90, 91, 2, std::move(clock), prompts, parent) {}

CRecd::~CRecd() = default;

void CRecd::FieldLeft(int field) {
    if (field == 2) {
        OnKillFocusDate();
    }
}

bool CRecd::FieldsAreComplete() {
    constexpr int kTipo = 1;
    bool anyFilled = false;
    for (int i = 0; i < 5; ++i) {
        anyFilled = anyFilled || !Edit(i)->text().trimmed().isEmpty();
    }
    if (!anyFilled || !Edit(kTipo)->text().trimmed().isEmpty()) {
        return true;
    }
    Prompts().ShowMessage(this, QStringLiteral("Il Tipo è obbligatorio."), windowTitle(),
                          UserPrompts::Icon::Exclamation);
    Edit(kTipo)->setFocus();
    Edit(kTipo)->selectAll();
    return false;
}
