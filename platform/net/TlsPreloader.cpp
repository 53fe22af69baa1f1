/*
 * Queues one job on Qt's global thread pool that queries SSL support and, where present, builds
 * the default configuration.
 */
#include "platform/net/TlsPreloader.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QThreadPool>
#include <atomic>

namespace net {

void TlsPreloader::start() {
    static std::atomic<bool> started = false;
    // The atomic exchange lets a single caller through, even when first calls race.
    if (started.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        if (QSslSocket::supportsSsl())
            QSslConfiguration::defaultConfiguration();
    });
}

} // namespace net
