// The app: opens its store and its window and runs until the window closes or the process is
// asked to stop.
#include "Controllers/AlertCredentialPrompt.h"
#include "Lib/AppLaunch.h"
#include "Lib/ImageCacheSettings.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/ZRURLProtocol.h"
#include "platform/foundation/RunLoop.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrolin"));
    foundation::RunLoop::quitOnTerminationSignals();
    ferrolin::ImageCacheSettings::apply(*webimage::ImageManager::shared());
    ferrolin::ZRURLProtocol::setCredentialPrompt(
        std::make_shared<ferrolin::AlertCredentialPrompt>());
    auto window = ferrolin::AppLaunch::firstScreen(QStringLiteral("ferrolin"),
                                                   *ferrolin::NonFatalErrorLog::shared());
    window->show();
    return QApplication::exec();
}
