// Where the app keeps its files on this desktop.
//
// The application-group container is the folder that the app and the share extension
// both read and write: the object database, the shared defaults suite and (without a
// keyring) the secrets file live there. Tests point it at a temporary folder through
// FERROLIN_CONTAINER_DIR; nothing here caches a path, so a test may change it at any time.
#pragma once

#include <QString>

namespace foundation {

class FileLocations {
public:
    /// Environment variable that replaces the application-group container folder.
    static constexpr const char* containerEnvironmentKey = "FERROLIN_CONTAINER_DIR";
    /// Environment variable that replaces the per-user data root (documents, caches, temporary).
    static constexpr const char* homeEnvironmentKey = "FERROLIN_HOME_DIR";

    /// The shared container of the group `groupIdentifier` ("group.<bundle id>"), created on
    /// demand.
    static QString applicationGroupContainer(const QString& groupIdentifier);
    /// The app's documents folder, created on demand.
    static QString documents();
    /// The app's caches folder, created on demand.
    static QString caches();
    /// A folder for temporary files, created on demand.
    static QString temporary();

private:
    static QString dataRoot();
    static QString ensured(const QString& path);
};

} // namespace foundation
