/*
 * Replaces Qt's message handler with one that prints critical and fatal messages alone.
 */
#include "platform/quiet_qt_messages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

void DropNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n",
                     qFormatLogMessage(type, context, text).toLocal8Bit().constData());
    }
}

} // namespace

void QuietQtMessages() {
    // Being set is enough, even to an empty value; Qt's own handler then stays.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES") ||
        qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")) {
        return;
    }
    qInstallMessageHandler(&DropNotes);
}
