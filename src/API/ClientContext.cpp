/*
 * Moves the context to the application's thread; without an application object it stays on the
 * creating thread.
 */
#include "API/ClientContext.h"

#include <QCoreApplication>
#include <QThread>

namespace ferrolin {

ClientContext::ClientContext() {
    if (const QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

} // namespace ferrolin
