#pragma once

#include <QString>

#include <optional>

class QWidget;

// Opens the window's context menu and triggers its item named `objectName`
// when that is enabled. Returns whether the item was enabled; nothing when
// the menu or the item could not be found.
std::optional<bool> ChooseMenuItem(QWidget& window, const QString& objectName);
