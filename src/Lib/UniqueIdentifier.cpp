/*
 * Settles the identifier in the constructor: the bundle identifier gives the keychain service, and
 * a value stored there wins over a newly made UUID.
 */
#include "Lib/UniqueIdentifier.h"

#include "Lib/Environment.h"
#include "Lib/KeychainPersister.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UUID.h"

namespace ferrolin {

const UniqueIdentifier& UniqueIdentifier::current() {
    static const UniqueIdentifier* instance = new UniqueIdentifier();
    return *instance;
}

QString UniqueIdentifier::identifierService(const QString& bundleIdentifier) {
    QString base = bundleIdentifier;
    // Six is the length of ".share": "com.example.app.share" and "com.example.app" both give
    // "com.example.app", and so the same service.
    if (base.endsWith(u".share"_qs))
        base.chop(6);
    return Environment::sharedInstance().environmentDefaultsKey(base);
}

UniqueIdentifier::UniqueIdentifier() {
    const std::optional<QString> bundleIdentifier = foundation::Bundle::main().bundleIdentifier();
    // qFatal ends the process, so the value can be dereferenced below.
    if (!bundleIdentifier || bundleIdentifier->isEmpty())
        qFatal("Could not retreive bundle identifier");
    const QString service = identifierService(*bundleIdentifier);
    const QString account =
        QString::fromLatin1(KeychainPersister::Constants::uniqueIdentifierAccountName);
    const auto backend = KeychainPersister::keychain();
    // An empty item counts as missing and is overwritten with a new identifier.
    if (const auto stored = backend->get(service, account); stored && !stored->isEmpty()) {
        value_ = QString::fromUtf8(*stored);
        return;
    }
    value_ = foundation::UUID().uuidString();
    backend->set(service, account, value_.toUtf8());
}

} // namespace ferrolin
