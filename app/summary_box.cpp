#include "app/summary_box.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

SummaryBox::SummaryBox(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // For reading: the reports are made anew from the register, so text typed
    // here would be saved nowhere. It can still be selected and copied.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true); // Tab moves through the window
    // Shown only while the box holds no text, as at the first start with an
    // empty register: where to begin, since the window has no menu to tell.
    setPlaceholderText(QStringLiteral(
        "Per cominciare: doppio clic sulla riga vuota dell'elenco dei veicoli, "
        "poi scrivere targa, tipo e gli altri dati e premere OK. "
        "Quindi clic sul veicolo, scelta della categoria (Bollo, Revisione, ...) "
        "e doppio clic sulla riga vuota dell'elenco in basso per scrivere una spesa.\n\n"
        "Qui compaiono le scadenze (le spese con la data ma senza importo) e, "
        "scelto un veicolo, il riepilogo delle sue spese."));
    connect(this, &QPlainTextEdit::textChanged, this, &SummaryBox::UpdateTabStops);
    UpdateTabStops();
}

SummaryBox::~SummaryBox() = default;

void SummaryBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateTabStops();
    }
}

// The reports pad each label with one tab or two, as the labels were once
// measured in one font. Here the first tab stop is placed just after the
// widest label of the text in the box's own font, and the second a hair
// further on, so that one tab or two both end in the same column.
void SummaryBox::UpdateTabStops() {
    const QFontMetricsF metrics(font());
    const qreal cell = metrics.averageCharWidth();
    qreal widest = 0;
    const QStringList lines = toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0) {
            widest = std::max(widest, metrics.horizontalAdvance(line.left(tab)));
        }
    }
    const qreal column = std::max(widest + 2 * cell, 8 * cell);
    QTextOption option = document()->defaultTextOption();
    const QList<QTextOption::Tab> tabs = {QTextOption::Tab(column, QTextOption::LeftTab),
                                          QTextOption::Tab(column + 0.25, QTextOption::LeftTab)};
    if (option.tabs() == tabs) {
        return;
    }
    option.setTabs(tabs);
    option.setTabStopDistance(8 * cell);
    document()->setDefaultTextOption(option);
}
