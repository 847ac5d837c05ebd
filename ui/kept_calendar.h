#pragma once

#include "exchange/calendar_events.h"

#include <QString>

#include <optional>

class QWidget;
class ListHost;
class RegisterSession;

// "Tieni aggiornato il calendario": a calendar file (exchange/calendar_export)
// that the window writes again after every change of the register, so that a
// folder synchronised to a phone carries the deadlines there. The file's path
// is kept in the user's configuration, the file garagiona/garagiona.conf of
// the desktop's configuration folder (~/.config), under "calendario/file";
// the settings file beside the register stays as it is.
class KeptCalendar {
public:
    KeptCalendar(QWidget& window, const RegisterSession& session, ListHost& host);

    // The file kept up to date; empty when there is none. Read from the
    // configuration once, when the window starts.
    const QString& Path() const { return m_path; }

    // The tick set: asks for the file (proposing "GARAGIONA scadenze.ics" in
    // the documents folder), writes the calendar there and then keeps its
    // path, saying so. Cancelled, or when the file cannot be written (which
    // throws the message naming it), nothing is kept. The tick cleared: the
    // path is forgotten; the file stays as it is.
    void Set(bool on);

    // After anything that may have changed the register (the session's
    // history told of it, the first read included): writes the calendar
    // again, atomically, when it differs from what this run last wrote to the
    // file. A register whose file could not be read is not written out, nor
    // is anything while no file is kept. A file that cannot be written is
    // said once, until a write goes through again.
    void RegisterChanged();

private:
    void Write(const QString& path, const DeadlineCalendar& calendar);

    QWidget& m_window;
    const RegisterSession& m_session;
    ListHost& m_host;
    QString m_path;
    std::optional<DeadlineCalendar> m_written; // what this run last wrote
    QString m_writtenPath;                     // and where
    bool m_failureShown = false;
};
