#pragma once

class QWidget;
class ListHost;
class RegisterSession;

// "Esporta scadenze nel calendario...": asks where, proposing "GARAGIONA
// scadenze.ics" in the user's documents folder, writes the deadlines there as
// an iCalendar file (exchange/calendar_export) and names the file in the
// message after it.
class CalendarCommand {
public:
    CalendarCommand(QWidget& window, const RegisterSession& session, ListHost& host);

    // Runs inside the caller's guard: a file that cannot be written throws
    // the message naming it.
    void Run();

private:
    QWidget& m_window;
    const RegisterSession& m_session;
    ListHost& m_host;
};
