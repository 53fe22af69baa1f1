#include "platform/storage/Keychain.h"

#include "platform/storage/FileKeychain.h"
#include "platform/storage/SecretServiceKeychain.h"

namespace storage {

namespace {

bool secretServiceAnswers() {
    static const bool answers = SecretServiceKeychain::isAvailable();
    return answers;
}

} // namespace

std::shared_ptr<KeychainBackend> Keychain::shared(const QString& groupIdentifier) {
    // Both backends keep no state of their own (the file backend finds its file anew on
    // every call), so a fresh one is as good as a kept one and follows a moved container.
    if (qEnvironmentVariable(backendEnvironmentKey) != QLatin1String("file") &&
        secretServiceAnswers())
        return std::make_shared<SecretServiceKeychain>(groupIdentifier);
    return std::make_shared<FileKeychain>(groupIdentifier);
}

} // namespace storage
