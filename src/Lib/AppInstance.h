// The app's one running instance per user and container (net::SingleInstance), keyed by the
// application-group container folder, so apps with separate containers run side by side.
//
// The running instance logs that URLs arrived, without their contents; the app's main hands
// them, and push payloads, to the application delegate. With FERROLIN_ECHO_OPENED_URLS=1 (for tests
// of the hand-over) it also prints each URL on its own line of the standard output, after "opened
// URL: ".
#pragma once

#include "platform/net/SingleInstance.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ferrolin {

class AppInstance {
public:
    static constexpr const char* echoEnvironmentKey = "FERROLIN_ECHO_OPENED_URLS";

    /// The container folder of the main bundle's application group.
    static QString key();
    /// Claims `instance` with the process's `arguments` (SingleInstance::claim). Nothing when
    /// this process is to be the running instance and goes on to listen(); else the exit
    /// status: 0 when the arguments were handed to the running instance, 1 (after a message on
    /// the standard error) when that failed.
    static std::optional<int> handOver(net::SingleInstance& instance, const QStringList& arguments);
    /// Has the claimed `instance` listen for later starts, once the application object exists.
    /// Nothing when it does; else the exit status 1, after a message on the standard error.
    static std::optional<int> listen(net::SingleInstance& instance);
};

} // namespace ferrolin
