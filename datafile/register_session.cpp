#include "datafile/register_session.h"

#include "datafile/archive_reader.h"
#include "datafile/archive_writer.h"
#include "datafile/changed_file_copy.h"
#include "datafile/daily_backup.h"
#include "datafile/full_file_name.h"
#include "datafile/private_folder.h"
#include "datafile/real_data_file.h"
#include "records/garagiona_error.h"

#include <cerrno>
#include <exception>
#include <new>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* kNothingSavedUntilRead =
    "Il file resta com'è: nessuna modifica sarà salvata su di esso finché non potrà essere "
    "letto. \"Salva\" prova a leggerlo di nuovo.";

bool IsLink(const fs::path& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// An entry without any text, as a new one is.
bool IsBlank(const CRecSx& entry) {
    for (std::size_t i = 0; i < CRecSx::kFieldCount; ++i) {
        if (!entry.m_text[i].empty()) {
            return false;
        }
    }
    return true;
}

// The entries of a category but a blank one at its end, which a save or a
// read adds (EnsureBlankEntry).
std::size_t EntriesButBlankRow(const EntryArray& entries) {
    const std::size_t n = entries.size();
    return n > 0 && IsBlank(entries[n - 1]) ? n - 1 : n;
}

bool SameEntries(const EntryArray& a, const EntryArray& b) {
    const std::size_t n = EntriesButBlankRow(a);
    if (n != EntriesButBlankRow(b)) {
        return false;
    }
    for (std::size_t e = 0; e < n; ++e) {
        for (std::size_t i = 0; i < CRecSx::kFieldCount; ++i) {
            if (a[e].m_text[i] != b[e].m_text[i]) {
                return false;
            }
        }
    }
    return true;
}

bool SameVehicle(const CRecDx& a, const CRecDx& b) {
    for (std::size_t i = 0; i < CRecDx::kFieldCount; ++i) {
        if (a.m_text[i] != b.m_text[i]) {
            return false;
        }
    }
    for (Category category : kAllCategories) {
        if (!SameEntries(a.Entries(category), b.Entries(category))) {
            return false;
        }
    }
    return true;
}

// The vehicles of a register but a blank one at its end, which a read adds
// (AppendTrailingBlankVehicle) and a save gives its blank entries.
std::size_t VehiclesButBlankRow(const VehicleArray& vehicles) {
    const std::size_t n = vehicles.size();
    return n > 0 && SameVehicle(*vehicles[n - 1], CRecDx()) ? n - 1 : n;
}

// Whether the register saved as `state` and `vehicles` differ at most by the
// blank rows that saves and reads add. When `state` cannot be read back they
// are taken to differ.
bool SameButForBlankRows(const std::string& state, const std::string& fileName,
                         const VehicleArray& vehicles) {
    VehicleArray before;
    try {
        ReadArchive(state, fileName, before);
    } catch (const std::exception&) {
        return false;
    }
    const std::size_t n = VehiclesButBlankRow(before);
    if (n != VehiclesButBlankRow(vehicles)) {
        return false;
    }
    for (std::size_t v = 0; v < n; ++v) {
        if (!SameVehicle(*before[v], *vehicles[v])) {
            return false;
        }
    }
    return true;
}

} // namespace

// Tells the session's surroundings, when it goes, that the history may have
// changed, however the step that made it ended.
class RegisterSession::HistoryNotice {
public:
    explicit HistoryNotice(const RegisterSession& session) : m_session(session) {}
    HistoryNotice(const HistoryNotice&) = delete;
    HistoryNotice& operator=(const HistoryNotice&) = delete;
    ~HistoryNotice() {
        if (m_session.m_env.historyChanged) {
            m_session.m_env.historyChanged();
        }
    }

private:
    const RegisterSession& m_session;
};

fs::path DataFileIn(const fs::path& folder) {
    return folder / kDataFileName;
}

RegisterSession::RegisterSession(fs::path dataFile, SessionEnvironment env)
    : m_dataFile(std::move(dataFile)), m_realFile(RealDataFile(m_dataFile)), m_env(std::move(env)) {
    m_vehicles.reserve(64);
}

RegisterSession::~RegisterSession() = default;

void RegisterSession::SetListeners(std::function<void(const std::string& text)> warn,
                                   std::function<void()> historyChanged) {
    m_env.warn = std::move(warn);
    m_env.historyChanged = std::move(historyChanged);
}

std::string RegisterSession::FullPath() const {
    return m_realFile.string();
}

fs::path RegisterSession::Folder() const {
    return m_realFile.parent_path();
}

fs::path RegisterSession::LockFile() const {
    return Folder() / kLockFileName;
}

std::time_t RegisterSession::Now() const {
    return m_env.clock ? m_env.clock() : std::time(nullptr);
}

const InstanceLock& RegisterSession::TakeLock() {
    if (m_lock == nullptr) {
        m_lock = std::make_unique<InstanceLock>(LockFile());
    }
    return *m_lock;
}

void RegisterSession::LockForWriting() {
    CheckFolderClosedToOthers(Folder());
    const InstanceLock& lock = TakeLock();
    if (lock.GetState() == InstanceLock::State::HeldElsewhere) {
        throw GaragionaError("GARAGIONA è aperto sulla cartella " + Folder().string() +
                                 ": il file " + FullPath() +
                                 " non è stato scritto. Chiudere GARAGIONA e riprovare.",
                             ErrorIcon::Exclamation);
    }
    if (lock.GetState() == InstanceLock::State::Unusable && lock.Error() == ELOOP) {
        throw GaragionaError(LinkRefusalText(LockFile()), ErrorIcon::Exclamation);
    }
}

// The read itself; a failed one is remembered, so that no save goes over a
// file that was not read.
void RegisterSession::ReadFile() {
    try {
        if (IsLink(m_realFile)) {
            m_known.Forget();
            throw DataFileReadError(LinkRefusalText(m_realFile));
        }
        const ReadFunction read = m_known.Reading(m_env.read);
        try {
            LoadDataFile(m_realFile, m_vehicles, DamagedFileCopy::Keep, read);
        } catch (...) {
            m_known.ReadOver(m_realFile);
            throw;
        }
        m_known.ReadOver(m_realFile);
        m_readFailure.clear();
    } catch (const DataFileReadError& error) {
        m_readFailure = error.what();
        throw GaragionaError(m_readFailure + "\n" + kNothingSavedUntilRead, error.Icon());
    } catch (const DamagedDataFileError& error) {
        m_readFailure.clear();
        const std::size_t read = m_vehicles.size();
        AppendTrailingBlankVehicle(m_vehicles);
        throw GaragionaError("Il file dei dati " + FullPath() + " è danneggiato.\n" + error.what() +
                                 "\nSono mostrati i veicoli letti prima del punto danneggiato: " +
                                 std::to_string(read) + ".",
                             error.Icon());
    }
}

void RegisterSession::Load() {
    const HistoryNotice notice(*this);
    try {
        ReadFile();
    } catch (...) {
        StartHistory(false);
        throw;
    }
    std::error_code error;
    StartHistory(fs::exists(fs::symlink_status(m_realFile, error)));
}

void RegisterSession::ReadBack() {
    ReadFile();
}

// When the register came whole from the file, its first state is the file's
// own bytes, read at the first save, so that undoing everything gives the
// file back byte for byte; otherwise (no file, a damaged one) it is the
// register as it is now. After a failed read there is no first state.
void RegisterSession::StartHistory(bool fromFile) {
    m_history.Clear();
    m_pendingChange.clear();
    m_historyFromFile = fromFile;
    if (!fromFile && m_readFailure.empty()) {
        m_history.Reset(WriteArchive(m_vehicles));
    }
}

void RegisterSession::CheckWasRead() const {
    if (!m_readFailure.empty()) {
        throw GaragionaError("La modifica non è stata salvata nel file dei dati " + FullPath() +
                             ", che non è stato letto.\n" + m_readFailure + "\n" +
                             kNothingSavedUntilRead);
    }
}

// Only into a folder that is the user's alone, never through a link; a file
// that another program changed since the session read or wrote it is kept
// beside it first. Then the day's backup and the atomic write. A backup that
// cannot be made is told once and does not stop the save: the change matters
// more than the copy.
void RegisterSession::WriteBytes(std::string_view bytes) {
    CheckFolderClosedToOthers(Folder());
    if (IsLink(m_realFile)) {
        throw GaragionaError(LinkRefusalText(m_realFile));
    }
    KnownContents::Finding found = m_known.Check(m_realFile, m_historyFromFile);
    if (found.changed) {
        const fs::path copy = KeepChangedFileCopy(m_realFile, found.bytes, Now());
        m_known.Holds(m_realFile, found.bytes); // kept: not kept again should this save fail
        if (m_env.warn) {
            m_env.warn("Il file " + FullPath() +
                       " è stato cambiato da un altro programma: la versione trovata è stata "
                       "conservata come " +
                       FullFileName(copy) + ".");
        }
    }
    if (m_historyFromFile) {
        // The file's own bytes start the history, unless another program
        // replaced what was read: the history then starts at this save.
        m_historyFromFile = false;
        if (found.read && !found.changed) {
            m_history.Reset(std::move(found.bytes));
        }
    }
    try {
        KeepDailyBackup(m_realFile, Now());
    } catch (const std::exception& error) {
        if (!m_warned && m_env.warn) {
            m_warned = true;
            m_env.warn(std::string("La copia di sicurezza del giorno non è stata fatta:\n") +
                       error.what() + "\nLe modifiche vengono salvate comunque.");
        }
    }
    WriteFileAtomically(
        m_realFile, [bytes](const BytesSink& put) { put(bytes); }, m_newFileMode,
        LinkAtPath::Refuse);
    m_known.Holds(m_realFile, bytes);
}

void RegisterSession::Change(std::string label, const std::function<void()>& change) {
    const HistoryNotice notice(*this);
    m_pendingChange = std::move(label);
    change();
    WriteRegister();
}

void RegisterSession::Save() {
    const HistoryNotice notice(*this);
    WriteRegister();
}

void RegisterSession::WriteRegister() {
    try {
        CheckWasRead();
        std::string bytes;
        try {
            bytes = WriteArchive(m_vehicles);
        } catch (const std::bad_alloc&) {
            throw GaragionaError("Memoria insufficiente.", ErrorIcon::Exclamation);
        }
        WriteBytes(bytes);
        RecordSaved(std::move(bytes));
    } catch (...) {
        EnsureTrailingBlankEntries(m_vehicles);
        throw;
    }
    EnsureTrailingBlankEntries(m_vehicles);
}

// A save that changed nothing but the blank rows replaces the current state;
// one that changed nothing at all leaves the history as it is. A change
// saved without a name is a step of its own all the same, so that undoing
// the change before it never takes this one back too.
void RegisterSession::RecordSaved(std::string bytes) {
    std::string what = std::exchange(m_pendingChange, std::string());
    if (!m_history.HasState()) {
        m_history.Reset(std::move(bytes));
    } else if (bytes == m_history.Current()) {
        return;
    } else if (what.empty() && SameButForBlankRows(m_history.Current(), FullPath(), m_vehicles)) {
        m_history.ReplaceCurrent(std::move(bytes));
    } else {
        m_history.Record(std::move(bytes), what.empty() ? kUnnamedChangeLabel : std::move(what));
    }
}

bool RegisterSession::HasUnsavedChange() const {
    return !m_pendingChange.empty() && m_history.HasState();
}

bool RegisterSession::CanUndo() const {
    return HasUnsavedChange() || m_history.CanUndo();
}

bool RegisterSession::CanRedo() const {
    return m_history.CanRedo();
}

std::string RegisterSession::UndoLabel() const {
    if (HasUnsavedChange()) {
        return m_pendingChange;
    }
    return m_history.CanUndo() ? m_history.UndoWhat() : std::string();
}

std::string RegisterSession::RedoLabel() const {
    return m_history.CanRedo() ? m_history.RedoWhat() : std::string();
}

// A change whose save failed is undone first: the file still holds the
// current state, which is written again and read back. A write that fails
// leaves the register and the history as they were.
void RegisterSession::Step(bool redo) {
    const bool unsaved = !redo && HasUnsavedChange();
    if (!unsaved && (redo ? !m_history.CanRedo() : !m_history.CanUndo())) {
        return;
    }
    const HistoryNotice notice(*this);
    CheckWasRead();
    const std::string& state = unsaved ? m_history.Current()
                               : redo  ? m_history.RedoState()
                                       : m_history.UndoState();
    WriteBytes(state);

    VehicleArray restored;
    ReadArchive(state, FullPath(), restored);
    AppendTrailingBlankVehicle(restored);
    m_vehicles = std::move(restored);
    m_pendingChange.clear();
    if (!unsaved) {
        redo ? m_history.Redone() : m_history.Undone();
    }
}
