// The register through the session: the files beside the executable, loading
// and saving the data file, undo and redo, the exchange file (the import at
// start-up when the data file is missing, and the export button), and the
// "Salva" and exit buttons, which also store the entry-list layout with the font.

#include "app/garagiona_dlg.h"

#include "app/exe_files.h"
#include "datafile/register_session.h"
#include "exchange/exchange_export.h"
#include "exchange/exchange_import.h"
#include "platform/busy_cursor.h"
#include "platform/report_list_view.h"
#include "platform/settings_file_error.h"
#include "settings/ini.h"
#include "ui/font_settings.h"
#include "ui/register_saving.h"
#include "ui/vehicle_list_panel.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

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

void CGARAGIONADlg::ImportExchangeFile(const QString& path) {
    const ImportResult result = ::ImportExchangeFile(ToFsPath(path), m_vehicles);
    for (const std::string& message : result.messages) {
        Prompts().ShowMessage(this, FromUtf8(message), QStringLiteral("GARAGIONA"),
                              UserPrompts::Icon::None);
    }
}

void CGARAGIONADlg::OnExport() {
    // Next to the data file, where the import looks for it, whatever the
    // current directory. A failed write throws and the guard reports it,
    // naming the file; the completion message, naming the file in full, is for
    // a file written whole.
    WriteExchangeFile(ToFsPath(ExchangeFilePath()), m_vehicles, kUserFileMode);
    Prompts().ShowMessage(this, QFileInfo(ExchangeFilePath()).absoluteFilePath(),
                          FromUtf8(kExportDoneCaption), UserPrompts::Icon::None);
}

// Undo and redo: the session writes the state back and reads it into the
// register; the window shows the register restored, with the same vehicle
// chosen when it is still there.
const RegisterHistory& CGARAGIONADlg::History() const {
    return m_session.History();
}

void CGARAGIONADlg::OnUndo() {
    StepHistory(false);
}

void CGARAGIONADlg::OnRedo() {
    StepHistory(true);
}

// A step that fails leaves the register, the history and the lists as they were.
void CGARAGIONADlg::StepHistory(bool redo) {
    Guard([this, redo] {
        if (redo ? !m_session.CanRedo() : !m_session.CanUndo()) {
            return;
        }
        const CRecDx* chosen = SelectedVehicleRecord();
        const std::u16string plate(chosen != nullptr ? chosen->m_text[CRecDx::Targa] : u"");
        redo ? m_session.Redo() : m_session.Undo();
        ShowRestoredRegister(plate);
    });
}

// The same vehicle stays chosen when it is still there: by its plate, at its
// own row first, else at its row; the category never changes.
void CGARAGIONADlg::ShowRestoredRegister(const std::u16string& chosenPlate) {
    ReadBackBoundValues();
    FillVehicleList();
    const int count = static_cast<int>(m_vehicles.size());
    const auto plateAt = [this](int row) {
        return m_vehicles[static_cast<std::size_t>(row)]->m_text[CRecDx::Targa];
    };
    if (m_selVehicle >= 0 && (m_selVehicle >= count || plateAt(m_selVehicle) != chosenPlate)) {
        for (int row = 0; row < count; ++row) {
            if (!chosenPlate.empty() && plateAt(row) == chosenPlate) {
                m_selVehicle = row;
                break;
            }
        }
    }
    m_selEntry = -1;
    const CRecDx* vehicle = SelectedVehicleRecord();
    if (vehicle != nullptr && !vehicle->m_text[CRecDx::Tipo].empty()) {
        FillEntryList();
        SelectVehicleRow(m_selVehicle);
        return;
    }
    m_selVehicle = -1;
    m_entryList->DeleteAllItems();
    setWindowTitle(QStringLiteral("GARAGIONA"));
    BuildDeadlineSummary();
}

// After a failed read of the data file "Salva" first tries to read it again:
// the only way, short of a new start, to save over it again.
void CGARAGIONADlg::OnSave() {
    Guard([this] {
        if (!m_session.ReadFailure().empty()) {
            RetryDataFileRead();
        }
        SaveData();
        SaveLayoutAndApplyFont();
        if (SelectedVehicleRecord() != nullptr) {
            SelectVehicleRow(m_selVehicle); // with no vehicle chosen the rows stay as they were
        }
    });
}

// The register needs no saving here: every change was saved when it was made.
void CGARAGIONADlg::OnExit() {
    Guard([this] {
        SaveLayoutAndApplyFont();
        close(); // ends the dialog as cancelled
    });
}

void CGARAGIONADlg::SaveLayoutAndApplyFont() {
    StoreColumnWidths();
    m_fontSettings->Apply(true);
}

void CGARAGIONADlg::done(int result) {
    // Only a width that differs from what the settings file was given is
    // written: a window ended without a drag writes nothing.
    bool dragged = false;
    for (std::size_t i = 0; i < m_colWidths.size(); ++i) {
        const int shown = m_entryList->GetColumnWidth(static_cast<int>(i));
        dragged = dragged || (i < static_cast<std::size_t>(m_entryList->GetColumnCount()) &&
                              shown != m_colWidths[i]);
    }
    if (dragged) {
        Guard([this] { StoreColumnWidths(); });
    }
    QDialog::done(result);
}

void CGARAGIONADlg::StoreColumnWidths() {
    const std::filesystem::path path = ToFsPath(m_iniPath);
    Ini ini;
    if (std::string failure; !ini.Read(path, &failure)) {
        ReportSettingsFileError(Prompts(), this, SettingsStep::Read, failure);
    }
    for (std::size_t i = 0; i < m_colWidths.size(); ++i) {
        m_colWidths[i] = m_entryList->GetColumnWidth(static_cast<int>(i)); // 0 when absent
    }
    ini.SetColumnWidths(m_colWidths);
    if (std::string failure; !ini.Write(path, &failure)) {
        ReportSettingsFileError(Prompts(), this, SettingsStep::Write, failure);
    }
}
