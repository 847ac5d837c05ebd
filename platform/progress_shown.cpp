/*
 * Shows a widget until scope exit, which the widget must outlive.
 */
#include "platform/progress_shown.h"

#include <QWidget>

ProgressShown::ProgressShown(QWidget& bar) : m_bar(bar) {
    m_bar.show();
}

ProgressShown::~ProgressShown() {
    m_bar.hide();
}
