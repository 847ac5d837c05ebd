#pragma once

#include "datafile/atomic_file.h"
#include "datafile/instance_lock.h"
#include "datafile/known_contents.h"
#include "datafile/register_file.h"
#include "datafile/register_history.h"
#include "records/rec_dx.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The name of the data file in the folder of the user's files, and of the
// lock file beside it.
inline constexpr const char* kDataFileName = "Garagiona.txt";
inline constexpr const char* kLockFileName = ".Garagiona.lock";

// The name in the history of a change saved by Save rather than Change.
inline constexpr const char* kUnnamedChangeLabel = "modifica del registro";

// The data file of the folder `folder`.
std::filesystem::path DataFileIn(const std::filesystem::path& folder);

// What a session takes from its surroundings.
struct SessionEnvironment {
    std::function<std::time_t()> clock; // the current time; std::time(nullptr) when empty
    ReadFunction read;                  // every read of the data file; the system's when empty
    // Told, once a session, of a problem that stops nothing: the day's backup
    // could not be made and the save went on. Silent when empty.
    std::function<void(const std::string& text)> warn;
    // Told after anything that may change what Undo and Redo would do (a
    // change, a save, a load, an undo or redo), failed ones included.
    std::function<void()> historyChanged;
};

// The life of one data file: its path, the lock of its folder, the register
// read from it, every save over it with the day's backup, and the history of
// its states for undo and redo. Every writer of a data file goes through a
// session, so that every one of them keeps the same rules:
// - while another running program holds the folder's lock, nothing is written;
// - the file as it was before the first save of a day is in that day's backup;
// - the file is replaced atomically, never left cut;
// - after a read that failed (the file there but unreadable), nothing is
//   saved over it until a read goes through: the register in memory did not
//   come from it, and would replace vehicles that were never read.
class RegisterSession {
public:
    explicit RegisterSession(std::filesystem::path dataFile, SessionEnvironment env = {});
    RegisterSession(const RegisterSession&) = delete;
    RegisterSession& operator=(const RegisterSession&) = delete;
    ~RegisterSession();

    // The data file as the session was given it.
    const std::filesystem::path& DataFile() const { return m_dataFile; }
    // Who is told of warnings and of changes to the history from now on
    // (SessionEnvironment::warn and historyChanged); empty ones tell no one.
    void SetListeners(std::function<void(const std::string& text)> warn,
                      std::function<void()> historyChanged);
    // The data file's full path, as messages name it: the file the session
    // reads and writes (RealDataFile), in the folder of its lock and backups.
    std::string FullPath() const;
    // The lock file, beside the file the session writes.
    std::filesystem::path LockFile() const;
    std::time_t Now() const;

    // The lock of the data file's folder, taken once and kept while the session
    // lives (the window's whole run, a command's write).
    const InstanceLock& TakeLock();
    // For a writer that must not wait for a person: takes the lock and throws
    // GaragionaError naming the folder when a running program holds it, when
    // a symbolic link stands where the lock file should be, or when others
    // may write in the folder (CheckFolderClosedToOthers). A lock file that
    // cannot be used otherwise does not stop the write: it only guards.
    void LockForWriting();

    VehicleArray& Vehicles() { return m_vehicles; }
    const VehicleArray& Vehicles() const { return m_vehicles; }

    // Reads the data file into the register (LoadDataFile, keeping a copy of a
    // damaged file) and starts the history from what was read. When there is
    // no file the register is left as it is, with the blank row after it. A
    // damaged file leaves the vehicles read before the damage, with the blank
    // row after them, and throws the message naming the file, the cause, the
    // copy and the number of vehicles read. A file that could not be read
    // leaves the register as it was and throws; saves are then refused until
    // a Load goes through.
    void Load();
    // Reads the file again after a save, the history kept.
    void ReadBack();
    // Why the last read failed; empty once a read has gone through.
    const std::string& ReadFailure() const { return m_readFailure; }

    // Changes the register and saves it as that change: `change` changes the
    // register in memory (Vehicles()), then the register is saved as Save
    // does and recorded in the history under `label` (a short UTF-8 text such
    // as "eliminazione del veicolo AB123CD"), the name Undo and Redo show.
    // When `change` throws or the save fails, the change stays in memory,
    // named: Undo takes it back first (the file still holds the state before
    // it), and the next save that goes through records it under `label`.
    void Change(std::string label, const std::function<void()>& change);
    // Writes the register over the data file: the day's backup first, then the
    // atomic write. Every category then ends with a blank entry in memory,
    // whether the save worked or not. Throws GaragionaError naming the file
    // when it cannot be written (the file is then left whole) or while saves
    // are refused. A register that differs from the last state in the history
    // only by the blank rows that saves and reads add takes that state's
    // place; one changed otherwise, not through Change, is recorded as a step
    // of its own, named kUnnamedChangeLabel.
    //
    // Every write (a save, an undo, a redo) first looks whether the file
    // still holds what the session last read or wrote (KnownContents). When
    // another program has changed it, its version is kept beside it
    // (KeepChangedFileCopy) and the warning listener is told where, then the
    // write goes on; a file that is no longer there has nothing to keep. No
    // write goes into a folder others may write (CheckFolderClosedToOthers) or
    // through a symbolic link at the data file's path: each throws its message.
    void Save();
    // The permission bits a data file that is not there yet gets at its first
    // save, as ModeMadeFrom(mode) gives them (a command's output takes those
    // of the register it is made from): always with the owner's read and
    // write bits, so that the register made can be saved again, never an
    // execute bit; otherwise it follows the umask. An existing file always
    // keeps its own.
    void SetNewFileMode(std::filesystem::perms mode) { m_newFileMode = ModeMadeFrom(mode); }

    // Undo takes the register back to the state before the last change (or,
    // after a change whose save failed, to the state the file still holds);
    // Redo makes the change undone last again. Each writes that state's bytes
    // over the file and reads them back into the register. A failed write
    // throws and changes nothing.
    bool CanUndo() const;
    bool CanRedo() const;
    // What Undo and Redo would take back or make again; empty when nothing.
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    void Undo() { Step(false); }
    void Redo() { Step(true); }
    const RegisterHistory& History() const { return m_history; }

private:
    class HistoryNotice;
    void CheckWasRead() const;
    void StartHistory(bool fromFile);
    void ReadFile();
    void WriteBytes(std::string_view bytes);
    void WriteRegister();
    void RecordSaved(std::string bytes);
    bool HasUnsavedChange() const;
    void Step(bool redo);
    std::filesystem::path Folder() const;

    std::filesystem::path m_dataFile;
    std::filesystem::path m_realFile; // the file read and written: RealDataFile(m_dataFile)
    SessionEnvironment m_env;
    VehicleArray m_vehicles;
    std::unique_ptr<InstanceLock> m_lock;
    std::string m_readFailure;
    RegisterHistory m_history;
    std::string m_pendingChange;    // a change made in memory and not yet saved
    bool m_historyFromFile = false; // the first state is the file as the first save finds it
    bool m_warned = false;
    std::optional<std::filesystem::perms> m_newFileMode;
    KnownContents m_known; // the file as last read or written
};
