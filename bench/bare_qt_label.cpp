// The yardstick for the app's start: a Qt program that shows one 1000x800
// label and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    label.resize(1000, 800);
    label.show();
    return QApplication::exec();
}
