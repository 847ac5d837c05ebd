/*
 * Pushes the wait cursor on Qt's stack of override cursors and pops it on destruction, so nested
 * objects work; without an application object neither step does anything.
 */
#include "platform/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor() {
    if (qGuiApp != nullptr)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    if (qGuiApp != nullptr)
        QGuiApplication::restoreOverrideCursor();
}
