// The files beside the executable, and loading and saving the register.

#include "app/garagiona_dlg.h"

#include "app/exe_files.h"

#include "platform/busy_cursor.h"
#include "platform/report_list_view.h"
#include "records/archive_writer.h"
#include "records/register_file.h"

#include <QFileInfo>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

// Any entry at exactly that path counts, a folder or a dangling link too.
bool CGARAGIONADlg::FileExists(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    std::error_code error;
    const auto status = std::filesystem::symlink_status(ToFsPath(path), error);
    return !error && std::filesystem::exists(status);
}

QString CGARAGIONADlg::DataFilePath() const {
    return InExeFolder(m_exeDir, QStringLiteral("Garagiona.txt"));
}

QString CGARAGIONADlg::ExchangeFilePath() const {
    return InExeFolder(m_exeDir, QStringLiteral("Garagiona.csv"));
}

namespace {

constexpr const char* kNothingSavedUntilRead =
    "Il file resta com'è: nessuna modifica sarà salvata su di esso finché non potrà essere "
    "letto. \"Salva\" prova a leggerlo di nuovo.";

std::string FullPath(const QString& path) {
    return QFileInfo(path).absoluteFilePath().toStdString();
}

} // namespace

// A damaged file leaves the vehicles read before the damage, with the blank
// row after them, so that the window goes on working; the message says so.
// A file that could not be read leaves the register as it was (empty at
// start-up) and nothing is saved over the file until a read goes through.
void CGARAGIONADlg::LoadData() {
    m_vehicleList->DeleteAllItems();
    BusyCursor busy;
    try {
        LoadDataFile(ToFsPath(DataFilePath()), m_vehicles, DamagedFileCopy::Keep,
                     m_env.readDataFile);
        m_dataFileReadFailure.clear();
    } catch (const DataFileReadError& error) {
        m_dataFileReadFailure = error.what();
        throw GaragionaError(m_dataFileReadFailure + "\n" + kNothingSavedUntilRead, error.Icon());
    } catch (const DamagedDataFileError& error) {
        m_dataFileReadFailure.clear();
        const std::size_t read = m_vehicles.size();
        AppendTrailingBlankVehicle(m_vehicles);
        const std::string path = FullPath(DataFilePath());
        throw GaragionaError("Il file dei dati " + path + " è danneggiato.\n" + error.what() +
                                 "\nSono mostrati i veicoli letti prima del punto danneggiato: " +
                                 std::to_string(read) + ".",
                             error.Icon());
    }
}

void CGARAGIONADlg::CheckDataFileWasRead() const {
    if (!m_dataFileReadFailure.empty()) {
        throw GaragionaError("La modifica non è stata salvata nel file dei dati " +
                             FullPath(DataFilePath()) + ", che non è stato letto.\n" +
                             m_dataFileReadFailure + "\n" + kNothingSavedUntilRead);
    }
}

// A failed save leaves the file as it was and throws; the register in memory
// keeps the change, so the next successful save writes it. After a failed
// read the save is refused: the register in memory did not come from the
// file, and would replace vehicles that were never read.
void CGARAGIONADlg::SaveData() {
    BusyCursor busy;
    try {
        CheckDataFileWasRead();
        std::string bytes = WriteArchive(m_vehicles);
        WriteDataBytes(bytes);
        RecordSaved(std::move(bytes));
    } catch (...) {
        EnsureTrailingBlankEntries(m_vehicles);
        throw;
    }
    EnsureTrailingBlankEntries(m_vehicles);
}

// The register in memory did not come from the file, so it gives way to the
// file's own once that can be read; the lists then show what the file holds.
void CGARAGIONADlg::RetryDataFileRead() {
    SaveThenShow(
        [this] {
            LoadData();
            StartHistory(true);
        },
        [this] {
            FillVehicleList();
            FillEntryList();
        });
    Prompts().ShowMessage(this,
                          QStringLiteral("Il file dei dati %1 è stato letto: sono mostrati i suoi "
                                         "dati, e le modifiche vengono di nuovo salvate.")
                              .arg(QFileInfo(DataFilePath()).absoluteFilePath()),
                          QStringLiteral("GARAGIONA"), UserPrompts::Icon::Information);
}
