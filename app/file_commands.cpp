#include "app/file_commands.h"

#include "app/exe_files.h"
#include "datafile/register_file.h"
#include "datafile/register_session.h"
#include "platform/quiet_qt_messages.h"
#include "platform/record_text.h"
#include "platform/summary_page.h"
#include "reports/expense_summary.h"
#include "reports/vehicle_libretto.h"
#include "ui/charts_picture.h"
#include "ui/libretto_print.h"
#include "ui/summary_print.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <ctime>
#include <exception>

namespace {

void PrintLine(const QString& text) {
    std::fprintf(stderr, "GARAGIONA: %s\n", text.toUtf8().constData());
}

// The first match in register order wins, whatever the case: "ab123cd" finds "AB123CD". An empty
// plate finds nothing, even if a record has a blank Targa. The array keeps ownership of the record
// returned.
const CRecDx* FindVehicle(const VehicleArray& vehicles, const QString& plate) {
    for (const auto& vehicle : vehicles) {
        if (RecordText(vehicle->m_text[CRecDx::Targa]).compare(plate, Qt::CaseInsensitive) == 0 &&
            !plate.isEmpty()) {
            return vehicle.get();
        }
    }
    return nullptr;
}

void WriteOutput(const QString& option, const CRecDx& vehicle, const QString& out) {
    if (option == QStringLiteral("--grafico")) {
        WriteChartsPicture(vehicle, out);
        return;
    }
    const std::time_t now = std::time(nullptr);
    if (option == QStringLiteral("--libretto")) {
        WriteLibrettoPdf(BuildLibretto(vehicle, now), HeadingDate(now), out);
        return;
    }
    WriteSummaryPdf({VehicleHeading(vehicle.m_text[CRecDx::Targa], vehicle.m_text[CRecDx::Tipo]),
                     HeadingDate(now), BuildExpenseSummaryText(vehicle, now).text},
                    out);
}

} // namespace

int RunFileCommand(int& argc, char** argv) {
    // The charts are widgets drawn into the file; no window reaches a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QuietQtMessages();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString option = args[1];
    const bool chart = option == QStringLiteral("--grafico");
    if (args.size() != 4) {
        PrintLine(chart ? QStringLiteral("uso: garagiona --grafico TARGA FILE.png|.svg|.pdf")
                        : QStringLiteral("uso: garagiona %1 TARGA FILE.pdf").arg(option));
        return 2;
    }
    const QString out = args[3];
    if (!chart && !out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        PrintLine(QStringLiteral("%1 scrive un file .pdf, non %2.").arg(option, out));
        return 2;
    }
    // A form the charts are not written in is a usage error, as for --stampa.
    const QString ending = QFileInfo(out).suffix().toLower();
    if (chart && ending != QStringLiteral("png") && ending != QStringLiteral("svg") &&
        ending != QStringLiteral("pdf")) {
        PrintLine(QStringLiteral("Il grafico si scrive come .png, .svg o .pdf, non %1.").arg(out));
        return 2;
    }
    VehicleArray vehicles;
    try {
        LoadDataFile(DataFileIn(ToFsPath(UserFilesFolder())), vehicles, DamagedFileCopy::Skip);
    } catch (const std::exception& error) {
        PrintLine(QString::fromUtf8(error.what()));
        return 1;
    }
    const CRecDx* vehicle = FindVehicle(vehicles, args[2]);
    if (vehicle == nullptr) {
        PrintLine(QStringLiteral("nessun veicolo con targa %1 nel registro.").arg(args[2]));
        return 2;
    }
    try {
        WriteOutput(option, *vehicle, out);
    } catch (const std::exception& error) {
        PrintLine(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}
