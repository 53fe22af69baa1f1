/*
 * Turns the class name found in an archive into the factory that decodes it, looking in the alias
 * table first and then in the factory table. Registration takes the write lock and lookup the read
 * lock. The result is a copy, so the caller can run the factory after the lock is released.
 */
#include "platform/storage/ArchiveClassRegistry.h"

namespace storage {

ArchiveClassRegistry& ArchiveClassRegistry::shared() {
    // Allocated once and never deleted, so code that runs during static destruction can still use
    // the table.
    static ArchiveClassRegistry& registry = *new ArchiveClassRegistry();
    return registry;
}

void ArchiveClassRegistry::registerClass(const QString& className, Factory factory) {
    QWriteLocker locker(&lock_);
    factories_.insert(className, std::move(factory));
}

void ArchiveClassRegistry::setClassForName(const QString& archivedName, const QString& className) {
    QWriteLocker locker(&lock_);
    aliases_.insert(archivedName, className);
}

void ArchiveClassRegistry::setDecodesAsNothing(const QString& archivedName) {
    QWriteLocker locker(&lock_);
    aliases_.insert(archivedName, std::nullopt);
}

ArchiveClassRegistry::Resolution ArchiveClassRegistry::resolve(const QString& archivedName) const {
    QReadLocker locker(&lock_);
    QString className = archivedName;
    const auto alias = aliases_.constFind(archivedName);
    if (alias != aliases_.cend()) {
        if (!alias.value())
            return {Resolution::Kind::Nothing, {}, {}};
        // Aliases are followed only once: with A to B and B to C, resolving A looks for a factory
        // of B.
        className = *alias.value();
    }
    const auto factory = factories_.constFind(className);
    if (factory == factories_.cend())
        return {};
    return {Resolution::Kind::Class, className, factory.value()};
}

} // namespace storage
