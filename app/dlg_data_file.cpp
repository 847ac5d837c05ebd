// The files beside the executable, and loading and saving the register
// through the session.

#include "app/garagiona_dlg.h"

#include "app/exe_files.h"
#include "datafile/register_session.h"
#include "platform/busy_cursor.h"
#include "platform/report_list_view.h"
#include "ui/register_saving.h"
#include "ui/vehicle_list_panel.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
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
    return QFile::decodeName(QByteArray::fromStdString(m_session.DataFile().string()));
}

QString CGARAGIONADlg::ExchangeFilePath() const {
    return InExeFolder(m_exeDir, QStringLiteral("Garagiona.csv"));
}

// A damaged file leaves the vehicles read before the damage, with the blank
// row after them, so that the window goes on working; the message says so.
// A file that could not be read leaves the register as it was (empty at
// start-up) and nothing is saved over the file until a read goes through.
// The history of changes goes on: this is the reading back after a save.
void CGARAGIONADlg::LoadData() {
    m_vehiclePanel->ReadBack();
}

// The first read of the file, at start-up or once a failed read can be made
// again: the history of changes starts from what it gives.
void CGARAGIONADlg::LoadDataAndStartHistory() {
    m_vehicleList->DeleteAllItems();
    BusyCursor busy;
    m_session.Load();
}

// A failed save leaves the file as it was and throws; the register in memory
// keeps the change, so the next successful save writes it.
void CGARAGIONADlg::SaveData() {
    SaveRegister(m_session);
}

// The register in memory did not come from the file, so it gives way to the
// file's own once that can be read; the lists then show what the file holds.
void CGARAGIONADlg::RetryDataFileRead() {
    SaveThenShow([this] { LoadDataAndStartHistory(); },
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
