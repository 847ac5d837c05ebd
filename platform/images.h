#pragma once

#include <QIcon>
#include <QPixmap>

// Our own drawings, painted in code: the window icon, the four button images
// and the picture of the About box.
QIcon AppIcon();
QPixmap ExitButtonImage(int size);
QPixmap SaveButtonImage(int size);
QPixmap SettingsButtonImage(int size);
QPixmap ExportButtonImage(int size);
QPixmap AboutPicture(int size);
