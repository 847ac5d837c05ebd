#include "platform/graphics_module.h"

#include "datafile/system_error_text.h"
#include "platform/graphics_functions.h"
#include "records/garagiona_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dlfcn.h>

namespace {

[[noreturn]] void ThrowNotLoaded(const QString& reason) {
    throw GaragionaError(
        QStringLiteral("Impossibile caricare il modulo dei grafici e della stampa (%1).")
            .arg(reason)
            .toStdString());
}

QString LoaderError() {
    // dlerror gives the message of the last failure once and then clears it, so it is read a
    // single time, right after the call that failed.
    const char* error = ::dlerror();
    return error == nullptr ? QString() : QString::fromLocal8Bit(error);
}

} // namespace

QStringList GraphicsModuleFolders() {
    const QString exeFolder = QCoreApplication::applicationDirPath();
    // cleanPath works on the text alone: /usr/bin/../lib/garagiona becomes /usr/lib/garagiona.
    QStringList folders{exeFolder,
                        QDir::cleanPath(exeFolder + QStringLiteral("/../lib/garagiona"))};
#ifdef GARAGIONA_GRAPHICS_BUILD_DIR
    folders.append(QStringLiteral(GARAGIONA_GRAPHICS_BUILD_DIR));
#endif
    return folders;
}

const GraphicsFunctions& LoadGraphicsModule(const QStringList& folders) {
    const QString name = QLatin1String(kGraphicsModuleFile);
    QString path;
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).filePath(name);
        // The first file found decides: if it then fails to load, the later folders are not tried.
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        ThrowNotLoaded(name + QStringLiteral(": ") +
                       QString::fromStdString(SystemErrorText(ENOENT)));
    }
    // Loaded once per process; a second dlopen only counts another use. No
    // dlclose: the module stays until the end.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        ThrowNotLoaded(LoaderError());
    }
    void* entry = ::dlsym(module, "garagiona_graphics_functions");
    if (entry == nullptr) {
        ThrowNotLoaded(LoaderError());
    }
    const GraphicsFunctions* functions = reinterpret_cast<const GraphicsFunctions* (*)()>(entry)();
    // The version is the first member of the struct, so it can be read before relying on the
    // function pointers that follow.
    if (functions == nullptr || functions->version != GraphicsFunctions::kVersion) {
        ThrowNotLoaded(path);
    }
    return *functions;
}
