#include "platform/italian_translation.h"

#include "platform/print_dialog_translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool InstallItalianTranslation(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto translator = std::make_unique<QTranslator>();
    const bool loaded = translator->load(QStringLiteral("qtbase_it"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    bool installed = false;
    if (loaded) {
        translator->setParent(&app); // the application owns it from here on
        installed = QCoreApplication::installTranslator(translator.release());
    }
    // The print dialog's texts that Qt's translation leaves in English. The
    // last translator installed is asked first; it answers only those texts.
    QCoreApplication::installTranslator(new PrintDialogTranslator(&app));
    return installed;
}
