#include "Lib/AppInstance.h"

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

std::optional<int> AppInstance::claim(net::SingleInstance& instance, const QStringList& arguments) {
    switch (instance.start(arguments.mid(1))) {
    case net::SingleInstance::Outcome::handedOver:
        return 0;
    case net::SingleInstance::Outcome::failed:
        std::fprintf(stderr, "ferrolin: %s\n", qPrintable(instance.errorString()));
        return 1;
    case net::SingleInstance::Outcome::running:
        break;
    }
    const bool echo = qEnvironmentVariable(echoEnvironmentKey) == u"1"_qs;
    QObject::connect(&instance, &net::SingleInstance::urlsOpened, [echo](const QList<QUrl>& urls) {
        qInfo("ferrolin: %lld opened URLs arrived", static_cast<long long>(urls.size()));
        for (const QUrl& url : urls) {
            if (echo)
                std::printf("opened URL: %s\n", url.toEncoded().constData());
        }
        std::fflush(stdout);
    });
    return std::nullopt;
}

} // namespace ferrolin
