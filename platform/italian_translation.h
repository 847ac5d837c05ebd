#pragma once

class QApplication;

// Loads Qt's own Italian translation, so that standard buttons read "Sì", "No",
// "Annulla". Returns false when the translation is not installed.
bool InstallItalianTranslation(QApplication& app);
