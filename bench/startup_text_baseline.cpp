// The start-up baseline with one line of text: the empty dialog of
// startup_baseline and a label. A window that shows any text first loads the
// font configuration and the fonts, which an empty dialog never does;
// scripts/bench_startup.sh prints this program against the empty dialog, as
// the part of garagiona's start-up that no window with text can avoid.

#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("startup_text_baseline"));
    QLabel label(QStringLiteral("GARAGIONA"), &dialog);
    dialog.show();
    return QApplication::exec();
}
