#pragma once

#include <QString>

class QWidget;
class UserPrompts;

// What the dialog that asks where to save a file shows.
struct SaveFileQuestion {
    QString title;      // "Esporta foglio di calcolo"
    QString objectName; // the dialog's, by which tests find it
    QString proposed;   // the file proposed: a full path, or a name in the documents folder
    QString filter;     // "Foglio di calcolo (*.xlsx)"
    QString suffix;     // added to a name typed without one: "xlsx"
};

// The user's documents folder (QStandardPaths::DocumentsLocation) when it is
// there, the home folder otherwise.
QString DocumentsFolder();

// Asks through `prompts` where to save a file, in the desktop's save dialog
// (which asks before replacing a file); the full path chosen, or an empty
// text when the user cancelled.
QString AskSaveFile(UserPrompts& prompts, QWidget* parent, const SaveFileQuestion& question);
