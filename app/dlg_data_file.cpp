// The files beside the executable, and loading and saving the register.

#include "app/garagiona_dlg.h"

#include "app/exe_files.h"

#include "platform/busy_cursor.h"
#include "platform/report_list_view.h"
#include "records/register_file.h"

#include <QFileInfo>

#include <filesystem>
#include <string>
#include <system_error>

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

// A damaged file leaves the vehicles read before the damage, with the blank
// row after them, so that the window goes on working; the message says so.
void CGARAGIONADlg::LoadData() {
    m_vehicleList->DeleteAllItems();
    BusyCursor busy;
    try {
        LoadDataFile(ToFsPath(DataFilePath()), m_vehicles);
    } catch (const DamagedDataFileError& error) {
        const std::size_t read = m_vehicles.size();
        AppendTrailingBlankVehicle(m_vehicles);
        const std::string path = QFileInfo(DataFilePath()).absoluteFilePath().toStdString();
        throw GaragionaError("Il file dei dati " + path + " è danneggiato.\n" + error.what() +
                                 "\nSono mostrati i veicoli letti prima del punto danneggiato: " +
                                 std::to_string(read) + ".",
                             error.Icon());
    }
}

// A failed save leaves the file as it was and throws; the register in memory
// keeps the change, so the next successful save writes it.
void CGARAGIONADlg::SaveData() {
    BusyCursor busy;
    try {
        SaveDataFile(ToFsPath(DataFilePath()), m_vehicles);
    } catch (...) {
        EnsureTrailingBlankEntries(m_vehicles);
        throw;
    }
    EnsureTrailingBlankEntries(m_vehicles);
}
