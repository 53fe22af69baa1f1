// The app: opens its store and its window and runs until the window closes or the process is
// asked to stop.
#include "Controllers/AlertCredentialPrompt.h"
#include "Lib/AppInstance.h"
#include "Lib/AppLaunch.h"
#include "Lib/DemoEnvironment.h"
#include "Lib/ImageCacheSettings.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/ZRURLProtocol.h"
#include "platform/foundation/RunLoop.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrolin"));
    net::SingleInstance instance(ferrolin::AppInstance::key());
    if (const auto exitStatus = ferrolin::AppInstance::claim(instance, QApplication::arguments()))
        return *exitStatus;
    QString demoError;
    const auto demo = ferrolin::DemoEnvironment::read(&demoError);
    if (!demo) {
        std::fprintf(stderr, "ferrolin: %s\n", qPrintable(demoError));
        return 2;
    }
    foundation::RunLoop::quitOnTerminationSignals();
    ferrolin::ImageCacheSettings::apply(*webimage::ImageManager::shared());
    ferrolin::ZRURLProtocol::setCredentialPrompt(
        std::make_shared<ferrolin::AlertCredentialPrompt>());
    auto window = ferrolin::AppLaunch::firstScreen(QStringLiteral("ferrolin"),
                                                   *ferrolin::NonFatalErrorLog::shared());
    window->show();
    demo->apply(window.get());
    return QApplication::exec();
}
