#pragma once

// The commands that run without a window (--notifica, --grafico, --stampa)
// print their own Italian lines and nothing else: Qt's debug, information
// and warning messages ("This plugin does not support propagateSizeHints()"
// from the offscreen platform, say) are English notes for developers, not
// for a user reading a terminal or a login log. Critical and fatal messages
// still reach standard error as Qt prints them. QT_LOGGING_RULES or
// QT_DEBUG_PLUGINS set in the environment turn the notes back on.
void QuietQtMessages();
