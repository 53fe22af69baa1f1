/*
 * Stores, reads and deletes the member's session id and cookie blob in the group's keychain.
 * Service names are worked out afresh on each call from the bundle identifier and the current
 * environment, so a change of environment changes which items are addressed. The cookie service is
 * built on the session service, so the two are present or absent together.
 */
#include "Lib/KeychainPersister.h"

#include "Lib/Environment.h"

#include "platform/foundation/Bundle.h"
#include "platform/storage/Keychain.h"

namespace ferrolin {

KeychainPersister& KeychainPersister::sharedInstance() {
    // Allocated once and not deleted, so the persister can still be used while other static
    // objects are destroyed at exit.
    static KeychainPersister* instance = new KeychainPersister();
    return *instance;
}

std::shared_ptr<storage::KeychainBackend> KeychainPersister::keychain() {
    // The group is named as the shared defaults suite is: "group." and the identifier with
    // every ".share" removed, so both deliverables open the same keychain.
    QString identifier = foundation::Bundle::main().bundleIdentifier().value_or(QString());
    // `remove` drops each occurrence, whereas `baseBundleIdentifier` cuts at the first:
    // "com.a.share.b" becomes "com.a.b" here and "com.a" there. For "com.a.share" both give
    // "com.a".
    identifier.remove(u".share"_qs);
    return storage::Keychain::shared(u"group."_qs + identifier);
}

QString KeychainPersister::baseBundleIdentifier(const QString& bundleIdentifier) {
    const qsizetype cut = bundleIdentifier.indexOf(u".share"_qs);
    return cut < 0 ? bundleIdentifier : bundleIdentifier.left(cut);
}

std::optional<QString> KeychainPersister::sessionService() const {
    const std::optional<QString> identifier = foundation::Bundle::main().bundleIdentifier();
    if (!identifier || identifier->isEmpty())
        return std::nullopt;
    return Environment::sharedInstance().environmentDefaultsKey(baseBundleIdentifier(*identifier));
}

std::optional<QString> KeychainPersister::cookiesService() const {
    const std::optional<QString> service = sessionService();
    if (!service)
        return std::nullopt;
    return *service + u".cookies"_qs;
}

void KeychainPersister::persistSession(const QString& sessionId) {
    if (const auto service = sessionService())
        keychain()->set(*service, QString::fromLatin1(Constants::sessionAccountName),
                        sessionId.toUtf8());
}

std::optional<QString> KeychainPersister::getSession() {
    const auto service = sessionService();
    if (!service)
        return std::nullopt;
    const auto secret =
        keychain()->get(*service, QString::fromLatin1(Constants::sessionAccountName));
    if (!secret)
        return std::nullopt;
    return QString::fromUtf8(*secret);
}

void KeychainPersister::persistCookiesData(const QByteArray& data) {
    if (const auto service = cookiesService())
        keychain()->set(*service, QString::fromLatin1(Constants::cookiesAccountName), data);
}

std::optional<QByteArray> KeychainPersister::getCookiesData() {
    const auto service = cookiesService();
    if (!service)
        return std::nullopt;
    return keychain()->get(*service, QString::fromLatin1(Constants::cookiesAccountName));
}

void KeychainPersister::reset() {
    const auto sessionItems = sessionService();
    const auto cookieItems = cookiesService();
    if (!sessionItems || !cookieItems)
        return;
    const auto backend = keychain();
    const QString identifierAccount = QString::fromLatin1(Constants::uniqueIdentifierAccountName);
    // The per-install identifier lives in this service too, so accounts are removed one by one;
    // `removeAll` would take it along. Any other account found here goes, not just the session id.
    for (const QString& account : backend->accounts(*sessionItems)) {
        if (account != identifierAccount)
            backend->remove(*sessionItems, account);
    }
    backend->removeAll(*cookieItems);
}

} // namespace ferrolin
