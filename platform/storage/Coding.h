// The interface of objects that keyed archives can hold.
//
// An object names the class it is archived under and writes its values by key into a
// KeyedArchiver. Decoding goes the other way through the factory registered for that class
// name in an ArchiveClassRegistry, which reads the values from a KeyedUnarchiver.
#pragma once

#include <QString>

namespace storage {

class KeyedArchiver;

class Coding {
public:
    virtual ~Coding() = default;

    /// The class name written into archives; the registry maps it back to a factory.
    virtual QString archiveClassName() const = 0;
    /// Writes the object's values into `archiver`, each under its own key.
    virtual void encode(KeyedArchiver& archiver) const = 0;
};

} // namespace storage
