#include "ui/undo_actions.h"

#include "datafile/register_session.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QWidget>

namespace {

QString ActionText(const QString& verb, const std::string& what) {
    // With no description the menu shows the bare verb, "Annulla" rather than "Annulla: ".
    return what.empty() ? verb : verb + QStringLiteral(": ") + QString::fromStdString(what);
}

// Ctrl+Y first, as the menu shows it, then the desktop's own redo keys and
// Ctrl+Shift+Z, each once.
QList<QKeySequence> RedoKeys() {
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    QList<QKeySequence> more = QKeySequence::keyBindings(QKeySequence::Redo);
    more << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    for (const QKeySequence& key : more) {
        if (!keys.contains(key)) {
            keys << key;
        }
    }
    return keys;
}

} // namespace

// The session is held by reference and must outlive this object, which the window owns as its
// parent.
UndoActions::UndoActions(QWidget& window, const RegisterSession& session,
                         std::function<void(bool redo)> step)
    : QObject(&window), m_session(session), m_undo(new QAction(&window)),
      m_redo(new QAction(&window)) {
    m_undo->setObjectName(QStringLiteral("undoAction"));
    m_undo->setShortcuts(QKeySequence::Undo);
    m_redo->setObjectName(QStringLiteral("redoAction"));
    m_redo->setShortcuts(RedoKeys());
    connect(m_undo, &QAction::triggered, this, [step] { step(false); });
    connect(m_redo, &QAction::triggered, this, [step] { step(true); });
    window.addAction(m_undo);
    window.addAction(m_redo);
    Refresh();
}

bool UndoActions::Trigger(const QKeyEvent& event) {
    const QKeySequence key(event.keyCombination());
    for (QAction* action : {m_undo, m_redo}) {
        if (action->shortcuts().contains(key)) {
            // A disabled action still claims its key: with nothing to undo, Ctrl+Z runs no step
            // yet returns true. The result says whose key it is, not whether anything changed.
            if (action->isEnabled()) {
                action->trigger();
            }
            return true;
        }
    }
    return false;
}

void UndoActions::Refresh() {
    m_undo->setText(ActionText(QStringLiteral("Annulla"), m_session.UndoLabel()));
    m_undo->setEnabled(m_session.CanUndo());
    m_redo->setText(ActionText(QStringLiteral("Ripeti"), m_session.RedoLabel()));
    m_redo->setEnabled(m_session.CanRedo());
}
