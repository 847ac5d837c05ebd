/*
 * Makes the uniquely named folder and reads and writes whole files in it as raw bytes.
 */
#include "temp_exe_dir.h"

#include <QFile>

TempExeDir::TempExeDir() : m_dir(QDir::tempPath() + QStringLiteral("/garagiona-test-XXXXXX")) {}

QByteArray TempExeDir::Read(const QString& name) const {
    QFile file(File(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

bool TempExeDir::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(File(name));
    // Truncate drops older contents, and a short write counts as a failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
