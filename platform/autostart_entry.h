#pragma once

#include <QByteArray>
#include <QString>

// The reminder at login: an XDG autostart entry that runs the program with
// --notifica when the user logs in. Its file is
// $XDG_CONFIG_HOME/autostart/garagiona-scadenze.desktop, or
// ~/.config/autostart/... when XDG_CONFIG_HOME is unset, empty or relative.
QString AutostartEntryPath();

bool AutostartEntryExists();

// The entry's text, whose Exec line runs `program --notifica`; the program's
// path is quoted as desktop entries want it when it holds more than letters,
// digits and / . _ + -. Its TryExec line names the program too, so that a
// session skips the entry once the program has been removed.
QByteArray AutostartEntryText(const QString& program);

// Writes the entry (creating its folder) in one step, so that a half-written
// entry never exists. Throws GaragionaError naming the file and the reason.
void WriteAutostartEntry(const QString& program);

// Removes the entry; nothing to do when there is none. Throws GaragionaError
// naming the file when it stays.
void RemoveAutostartEntry();
