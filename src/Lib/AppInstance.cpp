/*
 * Maps the outcome of a single-instance claim to an exit status or a go-ahead. handOver() runs
 * first and listen() second on the same instance, and both send their outcome through
 * exitStatus(). A returned value means the process should end with it; an empty result means the
 * start goes on.
 */
#include "Lib/AppInstance.h"

#include "Extensions/AppLog.h"
#include "Lib/Persister.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileLocations.h"

#include <cstdio>

namespace ferrolin {

QString AppInstance::key() {
    const QString bundleIdentifier =
        foundation::Bundle::main().bundleIdentifier().value_or(QString());
    return foundation::FileLocations::applicationGroupContainer(
        Persister::appGroupIdentifier(bundleIdentifier));
}

namespace {

// The exit status of a start whose claim or listening came to `outcome`; nothing when it goes on
// as the running instance.
std::optional<int> exitStatus(const net::SingleInstance& instance,
                              net::SingleInstance::Outcome outcome) {
    switch (outcome) {
    case net::SingleInstance::Outcome::handedOver:
        return 0;
    case net::SingleInstance::Outcome::failed:
        std::fprintf(stderr, "ferrolin: %s\n", qPrintable(instance.errorString()));
        return 1;
    case net::SingleInstance::Outcome::running:
        break;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> AppInstance::handOver(net::SingleInstance& instance,
                                         const QStringList& arguments) {
    // The first argument is the program's own name, so it is dropped: {"ferrolin", "x:1"} hands
    // over {"x:1"}, and a start without arguments hands over an empty list.
    return exitStatus(instance, instance.claim(arguments.mid(1)));
}

std::optional<int> AppInstance::listen(net::SingleInstance& instance) {
    if (const std::optional<int> status = exitStatus(instance, instance.listen()))
        return status;
    const bool echo = qEnvironmentVariable(echoEnvironmentKey) == u"1"_qs;
    // The echo choice is captured by value because the handler outlives this call; a later change
    // of the variable has no effect.
    QObject::connect(&instance, &net::SingleInstance::urlsOpened, [echo](const QList<QUrl>& urls) {
        qCInfo(appLog, "%lld opened URLs arrived", static_cast<long long>(urls.size()));
        for (const QUrl& url : urls) {
            if (echo)
                std::printf("opened URL: %s\n", url.toEncoded().constData());
        }
        // Standard output is usually buffered when it goes to a pipe, so without the flush a
        // waiting reader could miss the lines.
        std::fflush(stdout);
    });
    return std::nullopt;
}

} // namespace ferrolin
