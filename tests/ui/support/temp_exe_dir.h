#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh folder standing for the executable's folder, removed at the end.
class TempExeDir {
public:
    TempExeDir();

    bool IsValid() const { return m_dir.isValid(); }
    QString Path() const { return m_dir.path(); }
    QString DataFile() const { return File(QStringLiteral("Garagiona.txt")); }
    QString IniFile() const { return File(QStringLiteral("Garagiona.ini")); }
    QString CsvFile() const { return File(QStringLiteral("Garagiona.csv")); }
    QString File(const QString& name) const { return m_dir.filePath(name); }

    // The whole contents of a file of the folder; empty when it cannot be read.
    QByteArray Read(const QString& name) const;
    bool Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};
