#pragma once

#include <QByteArray>
#include <QString>

// Writes a file the user named for a picture or a printed page: all of
// `bytes` or nothing. The bytes go through the register's atomic save
// (datafile/atomic_file.h): a temporary file beside the output, synced, then
// renamed over it, so a full disk or a folder that cannot be written leaves
// no cut file and the old one, if any, whole.
//
// A symbolic link of that name is replaced by the new file, never written
// through: a link to another file (the register, say) leaves that file as it
// was.
//
// Throws GaragionaError naming the file (its full path) when it cannot be
// written.
void WriteOutputFile(const QString& path, const QByteArray& bytes);
