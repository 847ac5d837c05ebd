// The main window's own plumbing: construction, the session, the panels and
// the other parts it works through, the handler guard, the clock and prompts
// it was given, the bound values, the start-up and the modal loop, the keys of
// the window itself, and the commands it forwards to its parts (the font
// settings, the context menu's commands, the About box).

#include "app/garagiona_dlg.h"

#include "app/about_dlg.h"
#include "app/exe_files.h"
#include "app/window_startup.h"
#include "datafile/register_session.h"
#include "platform/handler_guard.h"
#include "platform/report_list_view.h"
#include "ui/context_menu.h"
#include "ui/entry_list_panel.h"
#include "ui/font_settings.h"
#include "ui/undo_actions.h"
#include "ui/vehicle_list_panel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

#include <utility>

namespace {

// The summary text keeps its lines ended by CR LF, as the reports write them;
// the edit holds plain line breaks.
QString SummaryForDisplay(const std::u16string& text) {
    return QString::fromStdU16String(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::u16string SummaryFromDisplay(const QPlainTextEdit& edit) {
    // The raw text keeps non-breaking spaces; only the line separators change.
    QString text = edit.document()->toRawText();
    for (const char16_t separator : {u'\u2029', u'\u2028', u'\uFDD0', u'\uFDD1'}) {
        text.replace(QChar(separator), QChar(u'\n'));
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return text.toStdU16String();
}

// The session the window works through: the one it was given, or one of its
// own on the data file of its folder.
std::unique_ptr<RegisterSession> OwnSession(const DlgEnvironment& env, const QString& exeDir) {
    if (env.session != nullptr) {
        return nullptr;
    }
    SessionEnvironment sessionEnv;
    sessionEnv.clock = env.clock;
    sessionEnv.read = env.readDataFile;
    return std::make_unique<RegisterSession>(DataFileIn(ToFsPath(exeDir)), std::move(sessionEnv));
}

} // namespace

CGARAGIONADlg::CGARAGIONADlg(DlgEnvironment env, QWidget* parent)
    : QDialog(parent), m_env(std::move(env)),
      m_exeDir(m_env.exeDir.isEmpty() ? QString() : QDir::cleanPath(m_env.exeDir)),
      m_ownSession(OwnSession(m_env, m_exeDir)),
      m_session(m_env.session != nullptr ? *m_env.session : *m_ownSession),
      m_vehicles(m_session.Vehicles()) {
    if (m_env.prompts == nullptr) {
        m_ownPrompts = std::make_unique<UserPrompts>();
    }
    m_session.SetNewFileMode(kUserFileMode);
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("GARAGIONA"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    CreateControls();
    ListHost& host = *this;
    m_fontSettings =
        std::make_unique<FontSettings>(*this,
                                       FontTargets{*m_vehicleList, *m_entryList, *m_summaryEdit,
                                                   m_categoryButtons, *m_buttonFrame},
                                       host);
    ConnectHandlers();
    m_undoActions = new UndoActions(*this, m_session, [this](bool redo) { StepHistory(redo); });
    m_contextMenu = std::make_unique<ContextMenu>(
        *this, m_session, ChosenRows{m_selVehicle, m_selEntry, m_category}, host, *m_undoActions,
        *m_vehiclePanel, ShownSummary{m_summaryText, m_summaryOfVehicle, m_summaryOfHousehold},
        [this] { OnAbout(); }, [this] { BuildHouseholdSummary(); });
    m_startup = std::make_unique<WindowStartup>(*this);
    m_session.SetListeners(
        [this](const std::string& text) {
            Prompts().ShowMessage(this, QString::fromStdString(text), QStringLiteral("GARAGIONA"),
                                  UserPrompts::Icon::Exclamation);
        },
        [this] {
            m_undoActions->Refresh();
            m_contextMenu->RegisterChanged();
        });
}

CGARAGIONADlg::~CGARAGIONADlg() {
    m_session.SetListeners({}, {});
}

bool CGARAGIONADlg::Guard(const std::function<void()>& handler) {
    return RunGuarded(this, Prompts(), handler);
}

std::time_t CGARAGIONADlg::Now() const {
    return m_env.clock ? m_env.clock() : std::time(nullptr);
}

UserPrompts& CGARAGIONADlg::Prompts() {
    return m_env.prompts != nullptr ? *m_env.prompts : *m_ownPrompts;
}

void CGARAGIONADlg::ShowBoundValues() {
    if (m_category >= 0 && m_category < kCategoryCount) {
        m_categoryButtons[static_cast<std::size_t>(m_category)]->setChecked(true);
    } else if (QAbstractButton* checked = m_categoryGroup->checkedButton()) {
        // No category: no button on, which an exclusive group does not allow by itself.
        m_categoryGroup->setExclusive(false);
        checked->setChecked(false);
        m_categoryGroup->setExclusive(true);
    }
    // Setting the same text again would only lose the reader's scroll position.
    const QString summary = SummaryForDisplay(m_summaryText);
    if (SummaryFromDisplay(*m_summaryEdit) != m_summaryText) {
        m_summaryEdit->setPlainText(summary);
    }
}

void CGARAGIONADlg::ReadBackBoundValues() {
    m_category = m_categoryGroup->checkedId();
    m_summaryText = SummaryFromDisplay(*m_summaryEdit);
}

void CGARAGIONADlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter in a list opens its form (the lists take it themselves); the
        // summary box takes it as text. On a category button, with a vehicle
        // chosen, it goes on as after a click on the button: in the entry
        // list, on its blank row, where it opens the form. Anywhere else it
        // does nothing: it never closes the window by surprise.
        event->accept();
        auto* button = qobject_cast<QAbstractButton*>(focusWidget());
        if (button != nullptr && m_categoryGroup->id(button) >= 0 &&
            SelectedVehicleRecord() != nullptr) {
            Guard([this, key = event->key()] {
                OnCategoryClicked();
                m_entryPanel->OnKeyDown(key, Qt::NoModifier);
            });
        }
        return;
    }
    if (m_undoActions->Trigger(*event)) {
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OnAbout();
        return;
    }
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        OnCharts();
        return;
    }
    if (event->matches(QKeySequence::Print)) {
        OnPrint();
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        OpenContextMenuFromKeyboard();
        return;
    }
    QDialog::keyPressEvent(event); // Escape: cancelled
}

// Shift+F10 does what the Menu key does: the context menu of the widget with
// the focus (the summary box has its own; the lists leave it to the window's),
// at its current row or its middle.
void CGARAGIONADlg::OpenContextMenuFromKeyboard() {
    QWidget* target = focusWidget() != nullptr ? focusWidget() : this;
    QPoint at = target->rect().center();
    if (const auto* view = qobject_cast<QAbstractItemView*>(target)) {
        const QRect row = view->visualRect(view->currentIndex());
        if (row.isValid()) {
            at = view->viewport()->mapTo(target, row.center());
        }
    }
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &menuEvent);
}

void CGARAGIONADlg::contextMenuEvent(QContextMenuEvent* event) {
    m_contextMenu->Open(event->globalPos());
}

void CGARAGIONADlg::OnInitDialog() {
    m_startup->Run();
}

int CGARAGIONADlg::DoModal() {
    OnInitDialog();
    return exec();
}

void CGARAGIONADlg::OnAbout() {
    Guard([this] {
        CAboutDlg about(this);
        Prompts().RunModal(about);
    });
}

void CGARAGIONADlg::OnFontSettings() {
    m_fontSettings->Choose(ToFsPath(m_iniPath), m_colWidths);
}

void CGARAGIONADlg::OnCharts() {
    m_contextMenu->OnCharts();
}

void CGARAGIONADlg::OnPrint() {
    m_contextMenu->OnPrint();
}

void CGARAGIONADlg::OnImportFromProgram() {
    m_contextMenu->OnImportFromProgram();
}

void CGARAGIONADlg::OnRemindersAtLogin(bool on) {
    m_contextMenu->OnRemindersAtLogin(on);
}

void CGARAGIONADlg::OnExportSpreadsheet() {
    m_contextMenu->OnExportSpreadsheet();
}

void CGARAGIONADlg::OnExportCalendar() {
    m_contextMenu->OnExportCalendar();
}

void CGARAGIONADlg::OnKeepCalendar(bool on) {
    m_contextMenu->OnKeepCalendar(on);
}
