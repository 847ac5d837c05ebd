#pragma once

#include "exchange/foreign_import.h"
#include "records/rec_dx.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

class QString;
class QWidget;
class RegisterSession;
class UserPrompts;

// "Importa da un altro programma...": the history another vehicle-expense
// program kept (a Fuelio backup, a LubeLogger or Drivvo CSV export, a Car
// Report backup) added to the register as one change, after the user has
// seen what it adds.
class ProgramImport {
public:
    ProgramImport(QWidget& window, RegisterSession& session, UserPrompts& prompts);

    // Asks for the file, reads it, shows what it would add and, on "Importa",
    // adds it and saves. A LubeLogger or Drivvo file, which names no vehicle,
    // goes into `chosen`, and so does a Car Report backup of one car; the
    // cars of a larger one each into the vehicle of its name. `now` is the
    // day a recurring cost of Car Report is counted up to. True when the
    // register changed (its save may still have failed, which throws).
    bool Run(const CRecDx* chosen, std::time_t now);

private:
    bool RunCarReport(const std::filesystem::path& file, const QString& name, const CRecDx* chosen,
                      std::time_t now);
    void Refuse(const QString& name, const std::string& why);
    // The preview of every import into its vehicle, then on "Importa" all
    // of them as one change.
    bool Merge(const std::vector<ForeignImport>& imports, const std::vector<std::u16string>& plates,
               const QString& name);

    QWidget& m_window;
    RegisterSession& m_session;
    UserPrompts& m_prompts;
};
