/*
 * Builds, writes, finds and removes the desktop entry that starts the program at login. The path
 * is worked out from the environment on each call, so writing, checking and removing meet the same
 * file only while XDG_CONFIG_HOME stays the same. Writing first tests the program's path, then
 * makes the folder, then replaces the file; a step that fails leaves through Fail with a message
 * for the user.
 */
#include "platform/autostart_entry.h"

#include "records/garagiona_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The Exec value of a path: inside double quotes the characters " ` $ \ take
// a backslash, then the string escaping of the file doubles every backslash;
// a literal % is written %%.
QString ExecProgram(const QString& program) {
    // A path made only of these characters goes out as it is. An empty one does not match and
    // comes out as a pair of quotes.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+-]+$"));
    if (plain.match(program).hasMatch()) {
        return program;
    }
    QString quoted;
    for (const QChar c : program) {
        // The literal is two backslashes, and the character itself follows below: a$b becomes
        // "a\\$b" in the file.
        if (c == u'"' || c == u'`' || c == u'$') {
            quoted += QStringLiteral("\\\\");
        } else if (c == u'\\') {
            // Three backslashes here and the character itself below make four: quoting turns one
            // into two, and the file's escaping turns two into four.
            quoted += QStringLiteral("\\\\\\");
        } else if (c == u'%') {
            quoted += QLatin1Char('%');
        }
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The TryExec value of a path: a plain string of the desktop entry format,
// where only the backslash needs escaping (a line break is refused before).
QString TryExecProgram(const QString& program) {
    QString escaped = program;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return escaped;
}

[[noreturn]] void Fail(const QString& text) {
    throw GaragionaError(text.toStdString(), ErrorIcon::Exclamation);
}

} // namespace

QString AutostartEntryPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/autostart/garagiona-scadenze.desktop");
}

bool AutostartEntryExists() {
    return QFileInfo::exists(AutostartEntryPath());
}

QByteArray AutostartEntryText(const QString& program) {
    // Both values go in through one arg call, which replaces the markers in a single pass. With
    // two chained calls, a path such as /opt/a%2b would have its own %2 replaced.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=GARAGIONA: scadenze\n"
                          "Comment=Avvisa all'accesso delle scadenze dei veicoli\n"
                          "Exec=%1 --notifica\n"
                          "TryExec=%2\n"
                          "Icon=garagiona\n"
                          "Terminal=false\n")
        .arg(ExecProgram(program), TryExecProgram(program))
        .toUtf8();
}

void WriteAutostartEntry(const QString& program) {
    const QString path = AutostartEntryPath();
    // A line break would end the Exec line and make the rest of the path a line of its own in the
    // entry, so such a path is refused before the disk is touched.
    if (program.contains(QLatin1Char('\n')) || program.contains(QLatin1Char('\r'))) {
        Fail(QStringLiteral("Avviso all'accesso non attivato: il percorso del programma (%1) "
                            "non può stare in %2.")
                 .arg(program, path));
    }
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        Fail(QStringLiteral("Avviso all'accesso non attivato: impossibile creare la cartella %1.")
                 .arg(QFileInfo(path).path()));
    }
    // The text goes to a temporary file that commit renames over the entry, so after a failure an
    // earlier entry is still whole. The chain stops at the first step that fails, and errorString
    // then speaks of that step.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(AutostartEntryText(program)) < 0 ||
        !file.commit()) {
        Fail(QStringLiteral("Avviso all'accesso non attivato: impossibile scrivere %1: %2.")
                 .arg(path, file.errorString()));
    }
}

void RemoveAutostartEntry() {
    const QString path = AutostartEntryPath();
    QFile file(path);
    // remove also fails when there is no file; only a file that is still there afterwards counts
    // as an error.
    if (!file.remove() && QFileInfo::exists(path)) {
        Fail(QStringLiteral("Avviso all'accesso non disattivato: impossibile eliminare %1: %2.")
                 .arg(path, file.errorString()));
    }
}
