#include "app/summary_box.h"

#include <QEvent>
#include <QFontMetrics>

SummaryBox::SummaryBox(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setReadOnly(false);
    setTabChangesFocus(true); // Tab moves through the window; Enter is text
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
