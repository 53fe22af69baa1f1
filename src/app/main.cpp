// The app: hands its arguments to a running instance, or opens its window through the
// application delegate and runs until the window closes or the process is asked to stop.
#include "Application/AppDelegate.h"
#include "Lib/AppInstance.h"
#include "Lib/DemoEnvironment.h"
#include "platform/foundation/ProcessHeap.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/InstanceRequest.h"
#include "platform/ui/Window.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    foundation::ProcessHeap::setUp();
    // The in-app web views share the window's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    std::unique_ptr<net::SingleInstance> instance;
    {
        // A start that hands its links to the running app (a link clicked on the desktop) ends
        // here, before anything of the GUI: it never connects to the display nor loads the
        // graphics, web or media libraries, and the member's link opens that much sooner.
        QCoreApplication handingOver(argc, argv);
        instance = std::make_unique<net::SingleInstance>(ferrolin::AppInstance::key());
        if (const auto exitStatus =
                ferrolin::AppInstance::handOver(*instance, QCoreApplication::arguments()))
            return *exitStatus;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrolin"));
    QString demoError;
    const auto demo = ferrolin::DemoEnvironment::read(&demoError);
    if (!demo) {
        std::fprintf(stderr, "ferrolin: %s\n", qPrintable(demoError));
        return 2;
    }
    foundation::RunLoop::quitOnTerminationSignals();
    ferrolin::AppDelegate delegate;
    delegate.run();
    // Links and push payloads handed over by later starts, and the links this start was given.
    delegate.receiveHandOvers(*instance);
    for (const QUrl& url : net::InstanceRequest::urls(QApplication::arguments().mid(1)))
        delegate.openHandedOverURL(url);
    demo->apply(delegate.window());
    // Later starts are heard once the window is up and its loop about to run, so a start that
    // reaches the socket is answered at once however long this start took; until then it waits
    // for the socket to appear.
    if (const auto exitStatus = ferrolin::AppInstance::listen(*instance))
        return *exitStatus;
    return QApplication::exec();
}
