#pragma once

class QWidget;
class ListHost;
class RegisterSession;

// "Esporta foglio di calcolo...": asks where, proposing "GARAGIONA
// AAAA-MM-GG.xlsx" in the user's documents folder, writes the register's
// spreadsheet there (exchange/spreadsheet_export) and names the file in the
// message after it.
class SpreadsheetCommand {
public:
    SpreadsheetCommand(QWidget& window, const RegisterSession& session, ListHost& host);

    // Runs inside the caller's guard: a file that cannot be written throws
    // the message naming it.
    void Run();

private:
    QWidget& m_window;
    const RegisterSession& m_session;
    ListHost& m_host;
};
