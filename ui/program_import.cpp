#include "ui/program_import.h"

#include "datafile/register_session.h"
#include "exchange/car_report_files.h"
#include "exchange/car_report_plates.h"
#include "exchange/foreign_file.h"
#include "exchange/foreign_kind.h"
#include "exchange/foreign_merge.h"
#include "exchange/visible_text.h"
#include "platform/user_prompts.h"
#include "reports/calendar_day.h"
#include "ui/register_saving.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace {

const QString kTitle = QStringLiteral("Importa da un altro programma");
const QString kFuelioFilter = QStringLiteral("Backup di Fuelio (*.csv *.zip)");
const QString kLubeLoggerFilter = QStringLiteral("Esportazione CSV di LubeLogger (*.csv)");
const QString kDrivvoFilter = QStringLiteral("Esportazione CSV di Drivvo (*.csv)");
const QString kCarReportFilter =
    QStringLiteral("Backup CSV di Car Report o Autu Mandu (*.csv *.zip)");

// The preview and the two answers, "Importa" and "Annulla".
class PreviewDialog : public QDialog {
public:
    PreviewDialog(const QString& text, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("programImportPreview"));
        setWindowTitle(kTitle);
        // A plain text edit shows the text literally, so a "<" in data taken from the file is not
        // read as markup.
        auto* shown = new QPlainTextEdit(text, this);
        shown->setObjectName(QStringLiteral("previewText"));
        shown->setReadOnly(true);
        auto* buttons = new QDialogButtonBox(this);
        QPushButton* import =
            buttons->addButton(QStringLiteral("Importa"), QDialogButtonBox::AcceptRole);
        import->setObjectName(QStringLiteral("importButton"));
        QPushButton* cancel =
            buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancelButton"));
        cancel->setDefault(true); // nothing is added by a stray Enter
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(shown);
        layout->addWidget(buttons);
        resize(640, 420);
    }
};

} // namespace

ProgramImport::ProgramImport(QWidget& window, RegisterSession& session, UserPrompts& prompts)
    : m_window(window), m_session(session), m_prompts(prompts) {}

bool ProgramImport::Run(const CRecDx* chosen, std::time_t now) {
    QFileDialog files(&m_window, kTitle, QDir::homePath());
    files.setObjectName(QStringLiteral("programImportFile"));
    files.setFileMode(QFileDialog::ExistingFile);
    files.setNameFilters({kFuelioFilter, kLubeLoggerFilter, kDrivvoFilter, kCarReportFilter});
    if (m_prompts.RunModal(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = files.selectedFiles().constFirst();
    const QString filter = files.selectedNameFilter();
    const QString name = QFileInfo(path).fileName();
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    if (filter == kCarReportFilter) {
        return RunCarReport(file, name, chosen, now);
    }
    // A file that cannot be read is told by the handler guard, naming it.
    const std::string bytes = ReadForeignFile(file);
    // The kind of file is told by its content, whichever of the other
    // filters was chosen.
    ForeignKind kind = ForeignKind::Unknown;
    const ForeignImport read = ReadForeignImport(bytes, &kind);
    const bool fuelio = kind == ForeignKind::Fuelio;
    const bool drivvo = kind == ForeignKind::Drivvo;
    if (!read.readable) {
        Refuse(name, read.refusal);
        return false;
    }
    const std::u16string plate = fuelio || chosen == nullptr
                                     ? std::u16string()
                                     : std::u16string(chosen->m_text[CRecDx::Targa]);
    if (!fuelio && plate.empty()) {
        m_prompts.ShowMessage(&m_window,
                              (drivvo ? QStringLiteral("Un file di Drivvo")
                                      : QStringLiteral("Un file di LubeLogger")) +
                                  QStringLiteral(" non dice di quale veicolo sia: "
                                                 "scegliere prima il veicolo nell'elenco."),
                              kTitle, UserPrompts::Icon::Information);
        return false;
    }
    return Merge({read}, {plate}, name);
}

bool ProgramImport::RunCarReport(const std::filesystem::path& file, const QString& name,
                                 const CRecDx* chosen, std::time_t now) {
    // A file that cannot be read is told by the handler guard, naming it.
    const CarReportFiles files = ReadCarReportFiles(file);
    if (!files.found) {
        Refuse(name, files.why);
        return false;
    }
    const std::optional<std::chrono::sys_days> today = LocalDay(now);
    CarReportImport backup =
        ReadCarReportTables(files.tables, today.value_or(std::chrono::sys_days{}));
    if (!backup.readable) {
        Refuse(name, backup.refusal);
        return false;
    }
    const std::vector<std::u16string> plates =
        CarReportPlates(backup, chosen == nullptr ? std::u16string()
                                                  : std::u16string(chosen->m_text[CRecDx::Targa]));
    return Merge(backup.cars, plates, name);
}

void ProgramImport::Refuse(const QString& name, const std::string& why) {
    m_prompts.ShowMessage(&m_window,
                          QString::fromStdString(VisibleText(name.toStdString()) + ": " + why),
                          kTitle, UserPrompts::Icon::Exclamation);
}

bool ProgramImport::Merge(const std::vector<ForeignImport>& imports,
                          const std::vector<std::u16string>& plates, const QString& name) {
    std::string text;
    int added = 0;
    for (std::size_t i = 0; i < imports.size(); ++i) {
        const ForeignMerge preview =
            PreviewForeignImport(m_session.Vehicles(), imports[i], plates[i]);
        text += ForeignPreviewText(preview, imports[i], name.toStdString());
        added += preview.Added();
    }
    PreviewDialog ask(QString::fromStdString(text), &m_window);
    if (m_prompts.RunModal(ask) != QDialog::Accepted || added == 0) {
        return false;
    }
    ChangeRegister(m_session, "importazione da " + VisibleText(name.toStdString()), [&] {
        for (std::size_t i = 0; i < imports.size(); ++i) {
            MergeForeignImport(m_session.Vehicles(), imports[i], plates[i]);
        }
    });
    return true;
}
