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
    /// Starts `instance` with the process's `arguments`. Nothing when this process is the
    /// running instance and goes on; else the exit status: 0 when the arguments were handed
    /// to the running instance, 1 (after a message on the standard error) when that failed.
    static std::optional<int> claim(net::SingleInstance& instance, const QStringList& arguments);
};

} // namespace ferrolin
