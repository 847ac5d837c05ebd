#include "window_fixture.h"

#include "datafile/register_file.h"
#include "platform/report_list_view.h"

#include <QFile>
#include <QTest>

std::time_t FixedNow() {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 15;
    local.tm_hour = 12;
    // Lets mktime work out whether summer time applies, so that the hour stays 12 on the local
    // clock.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

WindowFixture::WindowFixture(QSize screen) : m_screen(screen) {}

WindowFixture::~WindowFixture() = default;

CGARAGIONADlg& WindowFixture::Start() {
    m_window.reset();
    DlgEnvironment env;
    env.exeDir = dir.Path();
    env.clock = FixedNow;
    env.prompts = &prompts;
    env.screenWidth = m_screen.width();
    env.screenHeight = m_screen.height();
    env.readDataFile = readDataFile;
    m_window = std::make_unique<CGARAGIONADlg>(std::move(env));
    m_window->OnInitDialog();
    m_window->show();
    return *m_window;
}

ReportListView& WindowFixture::VehicleList() {
    // Not checked for null: Start() must have run.
    return *m_window->findChild<ReportListView*>(QStringLiteral("vehicleList"));
}

ReportListView& WindowFixture::EntryList() {
    return *m_window->findChild<ReportListView*>(QStringLiteral("entryList"));
}

VehicleArray MakeRegister(std::initializer_list<VehicleTexts> vehicles) {
    VehicleArray result;
    for (const VehicleTexts& texts : vehicles) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->m_text = texts;
        result.push_back(std::move(vehicle));
    }
    return result;
}

void WriteRegister(const QString& path, const VehicleArray& vehicles) {
    SaveDataFile(std::filesystem::path(QFile::encodeName(path).toStdString()), vehicles);
}

VehicleArray ReadRegister(const QString& path) {
    VehicleArray vehicles;
    LoadDataFile(std::filesystem::path(QFile::encodeName(path).toStdString()), vehicles,
                 DamagedFileCopy::Skip);
    return vehicles;
}

namespace {

QPoint RowCentre(const ReportListView& list, int row) {
    // visualRect answers in viewport coordinates, so the clicks below go to the viewport and not
    // to the list.
    return list.visualRect(list.model()->index(row, 0)).center();
}

} // namespace

void ClickRow(ReportListView& list, int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, RowCentre(list, row));
}

void DoubleClickRow(ReportListView& list, int row) {
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(list, row));
}

QStringList RowTexts(const ReportListView& list, int row) {
    QStringList texts;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        texts << list.GetItemText(row, column);
    }
    return texts;
}
