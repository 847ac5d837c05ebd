#pragma once

#include "records/rec_dx.h"

class QWidget;
class RegisterSession;
class UserPrompts;

// "Importa da un altro programma...": the history another vehicle-expense
// program kept (a Fuelio backup, a LubeLogger CSV export) added to the
// register as one change, after the user has seen what it adds.
class ProgramImport {
public:
    ProgramImport(QWidget& window, RegisterSession& session, UserPrompts& prompts);

    // Asks for the file, reads it, shows what it would add and, on "Importa",
    // adds it and saves. A LubeLogger file, which names no vehicle, goes into
    // `chosen`. True when the register changed (its save may still have
    // failed, which throws).
    bool Run(const CRecDx* chosen);

private:
    QWidget& m_window;
    RegisterSession& m_session;
    UserPrompts& m_prompts;
};
