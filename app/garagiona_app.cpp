#include "app/garagiona_app.h"

#include "app/exe_files.h"
#include "app/garagiona_dlg.h"
#include "app/program_arguments.h"
#include "datafile/register_session.h"
#include "platform/images.h"
#include "platform/instance_lock.h"
#include "platform/italian_translation.h"
#include "platform/window_summons.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

std::time_t SystemTime() {
    return std::time(nullptr);
}

} // namespace

CGARAGIONAApp::CGARAGIONAApp(int& argc, char** argv) : m_app(argc, argv) {
    QCoreApplication::setApplicationName(QStringLiteral("GARAGIONA"));
    // The installed launcher entry is garagiona.desktop: desktops match the
    // window to it (and to its icon) by this name, or by the window class
    // "GARAGIONA" that the application name gives on X11.
    QGuiApplication::setDesktopFileName(QStringLiteral("garagiona"));
    QGuiApplication::setWindowIcon(AppIcon());
    // Without the translation the standard buttons read "Yes", "No": a
    // cosmetic loss, not a reason to stop.
    InstallItalianTranslation(m_app);
}

int CGARAGIONAApp::InitInstance() {
    // Qt has taken its own options out of the arguments. One it was expected
    // to take but left (an option of another Qt version, say) is refused as
    // main() refuses any other, rather than silently ignored.
    if (const QStringList rest = QCoreApplication::arguments().mid(1); !rest.isEmpty()) {
        const std::string refusal = UnexpectedArgument(rest.first().toLocal8Bit().toStdString());
        std::fputs(RefusalText(refusal, UserFilesFolder().toStdString()).c_str(), stderr);
        return 2;
    }
    UserPrompts prompts;
    DlgEnvironment env;
    env.exeDir = UserFilesFolder();
    env.clock = SystemTime;
    if (const QString failure = PrepareUserFilesFolder(env.exeDir); !failure.isEmpty()) {
        prompts.ShowMessage(nullptr, failure, QStringLiteral("GARAGIONA"), UserPrompts::Icon::Stop);
        return 1;
    }

    // Two copies of the program on one folder would each rewrite the whole
    // register from their own memory, the later save silently undoing the
    // other's changes (a launcher clicked twice is enough). A second start
    // brings the open window to the front, or says that it is open when it
    // cannot, and ends. A lock file that cannot be used does not stop the
    // program: the lock only guards, it holds nothing; the user is told why.
    // The window reads the register at its start (OnInitDialog).
    SessionEnvironment sessionEnv;
    sessionEnv.clock = env.clock;
    RegisterSession session(DataFileIn(ToFsPath(env.exeDir)), std::move(sessionEnv));
    const QString lockPath = InExeFolder(env.exeDir, QLatin1String(kLockFileName));
    if (!TellLockState(session.TakeLock(), lockPath, prompts,
                       [&lockPath] { return SummonRunningWindow(lockPath); })) {
        return 0;
    }
    env.session = &session;

    CGARAGIONADlg dlg(std::move(env));
    // A second start on this folder brings this window to the front.
    WindowSummons summons(lockPath);
    QObject::connect(&summons, &WindowSummons::summoned, &dlg, [&dlg] {
        dlg.setWindowState((dlg.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        dlg.raise();
        dlg.activateWindow();
    });
    // For timing the start-up: GARAGIONA_QUIT_AFTER_SHOW=1 closes the window
    // as soon as its modal loop has shown it.
    if (qEnvironmentVariableIntValue("GARAGIONA_QUIT_AFTER_SHOW") == 1) {
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.done(QDialog::Rejected); });
    }
    dlg.DoModal();
    return 0;
}
