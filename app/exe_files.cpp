#include "app/exe_files.h"

#include "records/garagiona_error.h"
#include "settings/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QString InExeFolder(const QString& folder, const QString& name) {
    // A folder already ending in a slash gets no second one: "/" and "a" give "/a", "/x" and "a"
    // give "/x/a".
    if (folder.endsWith(QLatin1Char('/'))) {
        return folder + name;
    }
    return folder + QLatin1Char('/') + name;
}

QString UserFilesFolder() {
    const DataFolderPlaces places{ToFsPath(QCoreApplication::applicationDirPath()),
                                  qgetenv("XDG_DATA_HOME").toStdString(),
                                  ToFsPath(QDir::homePath())};
    return QFile::decodeName(QByteArray::fromStdString(DataFolder(places).string()));
}

QString PrepareUserFilesFolder(const QString& folder) {
    try {
        // Only a GaragionaError becomes the returned text; other exceptions go on to the caller.
        MakeDataFolder(ToFsPath(folder));
    } catch (const GaragionaError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

std::filesystem::path ToFsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
