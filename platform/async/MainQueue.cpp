/*
 * Turns posted work into queued calls on the application object.
 */
#include "platform/async/MainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace async {

void MainQueue::post(std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        qFatal("The main queue needs a running application");
    // Queued, so work posted from the main thread waits until post() returns.
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

} // namespace async
