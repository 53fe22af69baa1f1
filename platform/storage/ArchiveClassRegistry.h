// Which class decodes an object of a keyed archive, by the class name the archive carries.
//
// Classes register a factory under today's name. An alias table maps names that older
// versions wrote to today's names, or to nothing: an object archived under such a name
// decodes as null, for classes that no longer exist. An alias wins over a class registered
// under the same name. A name that is neither registered nor aliased makes the archive
// undecodable.
//
// `shared()` is the one process-wide table; tests and special readers may make their own.
// All members are safe to call from any thread; factories run outside the table's lock.
#pragma once

#include "platform/storage/Coding.h"

#include <QHash>
#include <QReadWriteLock>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace storage {

class KeyedUnarchiver;

class ArchiveClassRegistry {
public:
    /// Makes the object from its decoded values; null when they do not make one.
    using Factory = std::function<std::shared_ptr<const Coding>(const KeyedUnarchiver&)>;

    /// What an archived class name decodes as.
    struct Resolution {
        enum class Kind { Unknown, Nothing, Class };
        Kind kind = Kind::Unknown;
        QString className; // today's name, for Kind::Class
        Factory factory;   // for Kind::Class
    };

    static ArchiveClassRegistry& shared();

    /// Registers (or replaces) the factory of the class `className`.
    void registerClass(const QString& className, Factory factory);
    /// Objects archived as `archivedName` decode as the class `className`.
    void setClassForName(const QString& archivedName, const QString& className);
    /// Objects archived as `archivedName` decode as null.
    void setDecodesAsNothing(const QString& archivedName);

    Resolution resolve(const QString& archivedName) const;

private:
    mutable QReadWriteLock lock_;
    QHash<QString, Factory> factories_;
    QHash<QString, std::optional<QString>> aliases_; // nothing: decodes as null
};

} // namespace storage
