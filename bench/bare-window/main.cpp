// ferrolin-bare-window: the yardstick of the start-up benchmark. A bare Qt Widgets program
// that shows a 375 x 667 window of 20 label rows and quits once its first screen has settled,
// told by the same watcher the app uses.
#include "platform/ui/WindowSettleWatcher.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(375, 667);
    auto* rows = new QVBoxLayout(&window);
    for (int row = 1; row <= 20; ++row)
        rows->addWidget(new QLabel(QStringLiteral("Row %1").arg(row)));
    window.show();
    auto* watcher = new ui::WindowSettleWatcher(&window);
    QObject::connect(watcher, &ui::WindowSettleWatcher::settled, &application, &QApplication::quit);
    return QApplication::exec();
}
