#include "app/summary_box.h"

#include <QEvent>
#include <QFontMetrics>

SummaryBox::SummaryBox(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setReadOnly(false);
    setTabChangesFocus(true); // Tab moves through the window; Enter is text
    // Shown only while the box holds no text, as at the first start with an
    // empty register: where to begin, since the window has no menu to tell.
    setPlaceholderText(QStringLiteral(
        "Per cominciare: doppio clic sulla riga vuota dell'elenco dei veicoli, "
        "poi scrivere targa, tipo e gli altri dati e premere OK. "
        "Quindi clic sul veicolo, scelta della categoria (Bollo, Revisione, ...) "
        "e doppio clic sulla riga vuota dell'elenco in basso per scrivere una spesa.\n\n"
        "Qui compaiono le scadenze (le spese con la data ma senza importo) e, "
        "scelto un veicolo, il riepilogo delle sue spese."));
    UpdateTabStops();
}

SummaryBox::~SummaryBox() = default;

void SummaryBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateTabStops();
    }
}

void SummaryBox::UpdateTabStops() {
    setTabStopDistance(8.0 * QFontMetrics(font()).averageCharWidth());
}
