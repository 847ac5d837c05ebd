// The reminder at login, switched on and off from the window's context menu:
// an autostart entry that runs the program with --notifica.

#include "app/garagiona_dlg.h"

#include "platform/autostart_entry.h"

#include <QCoreApplication>
#include <QMenu>

void CGARAGIONADlg::AddRemindersItem(QMenu& menu) {
    menu.addSeparator();
    QAction* reminders = menu.addAction(QStringLiteral("Avvisami delle scadenze all'accesso"));
    reminders->setObjectName(QStringLiteral("remindersAtLogin"));
    reminders->setCheckable(true);
    // The check is the file itself, so it also shows an entry removed or
    // made by hand since the last time.
    reminders->setChecked(AutostartEntryExists());
    connect(reminders, &QAction::toggled, this, [this](bool on) { OnRemindersAtLogin(on); });
}

void CGARAGIONADlg::OnRemindersAtLogin(bool on) {
    Guard([on] {
        if (on) {
            WriteAutostartEntry(QCoreApplication::applicationFilePath());
        } else {
            RemoveAutostartEntry();
        }
    });
}
