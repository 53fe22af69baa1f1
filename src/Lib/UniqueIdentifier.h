// The identifier of this installation, sent with every request.
//
// Kept in the keychain under the environment id, ":" and the bundle identifier without a
// trailing ".share", so the app and the share extension share one value. The first process
// that finds no item creates a random one; a process keeps the value it read for its whole
// life. Signing out does not delete it.
#pragma once

#include <QString>

namespace ferrolin {

class UniqueIdentifier {
public:
    /// This process's identifier, read or created on first use.
    static const UniqueIdentifier& current();

    /// Reads the stored identifier, or creates and stores a new one.
    UniqueIdentifier();

    const QString& value() const { return value_; }

    /// The keychain service of the identifier for `bundleIdentifier` in this environment.
    static QString identifierService(const QString& bundleIdentifier);

private:
    QString value_;
};

} // namespace ferrolin
