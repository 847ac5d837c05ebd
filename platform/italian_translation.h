#pragma once

class QApplication;

// Loads Qt's own Italian translation, so that standard buttons read "Sì", "No",
// "Annulla", and the program's own for the few texts of the print dialog
// that Qt's lacks (platform/print_dialog_translation.h). Returns false when
// Qt's translation is not installed.
bool InstallItalianTranslation(QApplication& app);
