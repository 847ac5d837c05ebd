// The "Salva" and exit buttons, and storing the entry-list layout with the font.

#include "app/garagiona_dlg.h"

#include "app/exe_files.h"

#include "datafile/register_session.h"
#include "platform/report_list_view.h"
#include "settings/ini.h"

#include <filesystem>
#include <string>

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
    const std::filesystem::path path = ToFsPath(m_iniPath);
    Ini ini;
    if (std::string failure; !ini.Read(path, &failure)) {
        ReportSettingsFileError(Prompts(), this, SettingsStep::Read, failure);
    }
    for (std::size_t i = 0; i < m_colWidths.size(); ++i) {
        m_colWidths[i] = m_entryList->GetColumnWidth(static_cast<int>(i)); // 0 when absent
    }
    ini.m_col_0 = m_colWidths[0];
    ini.m_col_1 = m_colWidths[1];
    ini.m_col_2 = m_colWidths[2];
    ini.m_col_3 = m_colWidths[3];
    ini.m_col_4 = m_colWidths[4];
    if (std::string failure; !ini.Write(path, &failure)) {
        ReportSettingsFileError(Prompts(), this, SettingsStep::Write, failure);
    }
    m_font = CreateListFont(true);
    ApplyFontAndColours();
}
