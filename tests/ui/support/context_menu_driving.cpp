#include "context_menu_driving.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

std::optional<bool> ChooseMenuItem(QWidget& window, const QString& objectName) {
    std::optional<bool> enabled;
    QTimer::singleShot(0, &window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        auto* item = menu->findChild<QAction*>(objectName);
        menu->close();
        if (item != nullptr) {
            enabled = item->isEnabled();
            if (item->isEnabled()) {
                item->trigger();
            }
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            window.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&window, &event);
    return enabled;
}
