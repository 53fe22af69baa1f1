// Picks the keychain backend of this desktop.
//
// The desktop's Secret Service when one answers on the session bus, else the owner-only
// file in the application-group container. FERROLIN_KEYCHAIN=file forces the file (tests
// set it, so that they never touch the user's keyring). The session bus is asked once per
// process.
#pragma once

#include "platform/storage/KeychainBackend.h"

#include <memory>

namespace storage {

class Keychain {
public:
    /// Environment variable that forces a backend; "file" is the one value it knows.
    static constexpr const char* backendEnvironmentKey = "FERROLIN_KEYCHAIN";

    /// The keychain shared by the deliverables of the application group `groupIdentifier`.
    static std::shared_ptr<KeychainBackend> shared(const QString& groupIdentifier);
};

} // namespace storage
