// The least a Qt Widgets program does to show a window: an empty dialog and
// its event loop. scripts/bench_startup.sh times the start-up of garagiona
// against this one.

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("startup_baseline"));
    dialog.show();
    return QApplication::exec();
}
