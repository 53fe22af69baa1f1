// The share extension: takes the link or text it was started with (or its standard input),
// opens its window with the entry screen and runs until the request ends (status 0 when it
// was completed, ShareExtensionHost::cancelledExitStatus when it was cancelled), the window
// closes or it is asked to stop.
#include "Lib/DemoEnvironment.h"
#include "ShareExtension/ShareExtensionHost.h"
#include "platform/extension/CommandLineItems.h"
#include "platform/foundation/ProcessHeap.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    foundation::ProcessHeap::setUp();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrolinShare"));
    QString demoError;
    const auto demo = ferrolin::DemoEnvironment::read(&demoError);
    if (!demo) {
        std::fprintf(stderr, "ferrolinShare: %s\n", qPrintable(demoError));
        return 2;
    }
    // Stopped while its main thread is busy or a worker still reads, it ends as cancelled all
    // the same.
    foundation::RunLoop::quitOnTerminationSignals(
        ferrolin::share::ShareExtensionHost::cancelledExitStatus,
        ferrolin::share::ShareExtensionHost::stoppedLine().constData());
    ferrolin::share::ShareExtensionHost host(
        extension::CommandLineItems::items(QApplication::arguments().mid(1)));
    host.run();
    demo->apply(host.window());
    const int status = QApplication::exec();
    // Whatever ended the run (the request, the window, a stop), a read of the standard input
    // still waiting for its writer ends now: the application waits for its workers as it goes.
    extension::CommandLineItems::stopReading();
    // A scripted run that failed (its screenshot could not be written) says so itself.
    if (status != 0 && status != ferrolin::share::ShareExtensionHost::cancelledExitStatus)
        return status;
    return host.finish();
}
