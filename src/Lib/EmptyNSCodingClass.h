// What an archived object of a class that no longer exists decodes as: an object without
// values. Decoding one always succeeds and reads nothing; encoding one writes nothing.
#pragma once

#include "platform/storage/ArchiveClassRegistry.h"
#include "platform/storage/Coding.h"

namespace ferrolin {

class EmptyNSCodingClass : public storage::Coding {
public:
    static constexpr const char* className = "EmptyNSCodingClass";

    QString archiveClassName() const override { return QString::fromLatin1(className); }
    void encode(storage::KeyedArchiver&) const override {}

    /// Registers the class in `registry` so that names aliased to it decode.
    static void registerIn(storage::ArchiveClassRegistry& registry);

private:
    EmptyNSCodingClass() = default;
};

} // namespace ferrolin
