// The exchange file: the import at start-up when the data file is missing,
// and the export button.

#include "app/garagiona_dlg.h"

#include "app/exe_files.h"
#include "exchange/exchange_export.h"
#include "exchange/exchange_import.h"

#include <QFileInfo>

#include <string>
#include <string_view>

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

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
