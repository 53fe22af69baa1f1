// ferrolin-bare-window: the yardstick of the start-up benchmark. A bare Qt Widgets program
// that shows a 375 x 667 window of 20 label rows and quits once its first screen has settled,
// told by the same watcher the app uses. Like the app, it writes when its first complete frame
// was painted and when it settled to the file FERROLIN_START_TIMES names, when set.
#include "platform/ui/WindowSettleWatcher.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(375, 667);
    auto* rows = new QVBoxLayout(&window);
    for (int row = 1; row <= 20; ++row)
        rows->addWidget(new QLabel(QStringLiteral("Row %1").arg(row)));
    window.show();
    auto* watcher = new ui::WindowSettleWatcher(&window);
    const QString times = qEnvironmentVariable("FERROLIN_START_TIMES");
    QObject::connect(watcher, &ui::WindowSettleWatcher::settled, &application, [watcher, times] {
        if (!times.isEmpty() && !watcher->writeTimes(times)) {
            std::fprintf(stderr, "ferrolin-bare-window: cannot write %s\n", qPrintable(times));
            QCoreApplication::exit(1);
            return;
        }
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
