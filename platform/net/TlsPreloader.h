// Loads the TLS backend (OpenSSL and Qt's plugin over it) on a worker thread.
//
// Qt loads it the first time an https request is made, on the thread that makes the request:
// for the app, the main thread, while its first screen is being built. Started early, the
// loading overlaps that work instead; a request made meanwhile waits for it to finish, as it
// would have waited for its own loading.
#pragma once

namespace net {

class TlsPreloader {
public:
    TlsPreloader() = delete;

    /// Starts the loading once per process; later calls do nothing.
    static void start();
};

} // namespace net
