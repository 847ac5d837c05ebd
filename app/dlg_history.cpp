// Undo and redo of the changes to the register, and the daily backup made
// before the first save of each day. Every state of the history is the data
// file's bytes as saved: undo writes those bytes back and reads them into the
// register, so the file becomes exactly what it was.

#include "app/garagiona_dlg.h"

#include "app/exe_files.h"
#include "platform/report_list_view.h"
#include "records/archive_reader.h"
#include "records/archive_writer.h"
#include "records/atomic_file.h"
#include "records/daily_backup.h"
#include "records/whole_file.h"

#include <QFileInfo>
#include <QMenu>

#include <exception>
#include <filesystem>
#include <utility>

void CGARAGIONADlg::NoteChange(const QString& what) {
    m_pendingChange = what;
}

// When the register came whole from the file, its first state is the file's
// own bytes, read at the first save, so that undoing everything gives the
// file back byte for byte; otherwise (no file, a damaged one) it is the
// register as the window shows it now.
void CGARAGIONADlg::StartHistory(bool fromFile) {
    m_history.Clear();
    m_pendingChange.clear();
    m_historyFromFile = fromFile;
    if (!fromFile && m_dataFileReadFailure.empty()) {
        m_history.Reset(WriteArchive(m_vehicles));
    }
}

void CGARAGIONADlg::WriteDataBytes(const std::string& bytes) {
    const std::filesystem::path path = ToFsPath(DataFilePath());
    if (m_historyFromFile) {
        m_historyFromFile = false;
        try {
            m_history.Reset(ReadWholeFile(path));
        } catch (const std::exception&) {
            // Without it the history starts at this save: only less to undo.
        }
    }
    try {
        KeepDailyBackup(path, Now());
    } catch (const std::exception& error) {
        if (!m_backupFailureReported) {
            m_backupFailureReported = true;
            Prompts().ShowMessage(
                this,
                QStringLiteral("La copia di sicurezza del giorno non è stata fatta:\n%1\n"
                               "Le modifiche vengono salvate comunque.")
                    .arg(QString::fromUtf8(error.what())),
                QStringLiteral("GARAGIONA"), UserPrompts::Icon::Exclamation);
        }
    }
    WriteFileAtomically(path, bytes);
}

// A save that changed nothing but the blank rows replaces the current state;
// one that changed nothing at all leaves the history as it is.
void CGARAGIONADlg::RecordSaved(std::string bytes) {
    QString what = std::exchange(m_pendingChange, QString());
    if (!m_history.HasState()) {
        m_history.Reset(std::move(bytes));
    } else if (bytes == m_history.Current()) {
        return;
    } else if (what.isEmpty()) {
        m_history.ReplaceCurrent(std::move(bytes));
    } else {
        m_history.Record(std::move(bytes), what.toStdString());
    }
}

void CGARAGIONADlg::OnUndo() {
    Guard([this] { StepHistory(false); });
}

void CGARAGIONADlg::OnRedo() {
    Guard([this] { StepHistory(true); });
}

// A change whose save failed is undone first: the file still holds the
// current state, which is written again and read back. A save that fails
// leaves the register, the history and the lists as they were.
void CGARAGIONADlg::StepHistory(bool redo) {
    const bool unsaved = !redo && !m_pendingChange.isEmpty() && m_history.HasState();
    if (!unsaved && (redo ? !m_history.CanRedo() : !m_history.CanUndo())) {
        return;
    }
    CheckDataFileWasRead();
    const std::string& state = unsaved ? m_history.Current()
                               : redo  ? m_history.RedoState()
                                       : m_history.UndoState();
    const CRecDx* chosen = SelectedVehicleRecord();
    const std::u16string plate = chosen != nullptr ? chosen->m_text[CRecDx::Targa] : u"";
    WriteDataBytes(state);

    VehicleArray restored;
    ReadArchive(state, QFileInfo(DataFilePath()).absoluteFilePath().toStdString(), restored);
    AppendTrailingBlankVehicle(restored);
    m_vehicles = std::move(restored);
    m_pendingChange.clear();
    if (!unsaved) {
        redo ? m_history.Redone() : m_history.Undone();
    }
    ShowRestoredRegister(plate);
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

bool CGARAGIONADlg::OnUndoRedoKey(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_Z && mods == Qt::ControlModifier) {
        OnUndo();
        return true;
    }
    if ((key == Qt::Key_Y && mods == Qt::ControlModifier) ||
        (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        OnRedo();
        return true;
    }
    return false;
}

void CGARAGIONADlg::AddUndoItems(QMenu& menu) {
    const bool unsaved = !m_pendingChange.isEmpty() && m_history.HasState();
    QString undoWhat = unsaved ? m_pendingChange : QString();
    if (!unsaved && m_history.CanUndo()) {
        undoWhat = QString::fromStdString(m_history.UndoWhat());
    }
    const QString redoWhat =
        m_history.CanRedo() ? QString::fromStdString(m_history.RedoWhat()) : QString();
    QAction* undo = menu.addAction(undoWhat.isEmpty() ? QStringLiteral("Annulla")
                                                      : QStringLiteral("Annulla: ") + undoWhat);
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setEnabled(unsaved || m_history.CanUndo());
    connect(undo, &QAction::triggered, this, &CGARAGIONADlg::OnUndo);
    QAction* redo = menu.addAction(redoWhat.isEmpty() ? QStringLiteral("Ripeti")
                                                      : QStringLiteral("Ripeti: ") + redoWhat);
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setEnabled(m_history.CanRedo());
    connect(redo, &QAction::triggered, this, &CGARAGIONADlg::OnRedo);
    menu.addSeparator();
}
