// The start-up baseline: the least Qt program that shows a dialog with one
// line of text. Any window with text loads the toolkit, the font configuration
// and the fonts first; scripts/bench_startup.sh measures garagiona's start-up
// against this program, as the part that no window with text can avoid.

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
