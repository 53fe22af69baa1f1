/*
 * Each folder is built from one data root, then created if missing and returned as a cleaned path.
 * The group container can bypass that root through its own variable. The path comes back whether
 * or not the folder could be made.
 */
#include "platform/foundation/FileLocations.h"

#include <QDir>
#include <QStandardPaths>

namespace foundation {

QString FileLocations::applicationGroupContainer(const QString& groupIdentifier) {
    // An empty variable counts as unset. A set one is the whole container path: the group
    // identifier is not appended.
    const QString overridden = qEnvironmentVariable(containerEnvironmentKey);
    if (!overridden.isEmpty())
        return ensured(overridden);
    return ensured(dataRoot() + QStringLiteral("/") + groupIdentifier);
}

QString FileLocations::documents() {
    return ensured(dataRoot() + QStringLiteral("/Documents"));
}

QString FileLocations::caches() {
    return ensured(dataRoot() + QStringLiteral("/Caches"));
}

QString FileLocations::temporary() {
    return ensured(dataRoot() + QStringLiteral("/tmp"));
}

QString FileLocations::dataRoot() {
    const QString overridden = qEnvironmentVariable(homeEnvironmentKey);
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/ferrolin");
}

QString FileLocations::ensured(const QString& path) {
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}

} // namespace foundation
