// The share extension: opens its window and runs until the window closes or it is asked to stop.
#include "Lib/AppWindow.h"
#include "platform/foundation/RunLoop.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrolinShare"));
    foundation::RunLoop::quitOnTerminationSignals();
    auto window = ferrolin::AppWindow::make(QStringLiteral("ferrolinShare"));
    window->show();
    return QApplication::exec();
}
