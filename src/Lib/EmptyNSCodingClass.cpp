/*
 * Registers a decoder that ignores the unarchiver's contents and returns a fresh object on each
 * call.
 */
#include "Lib/EmptyNSCodingClass.h"

namespace ferrolin {

void EmptyNSCodingClass::registerIn(storage::ArchiveClassRegistry& registry) {
    registry.registerClass(QString::fromLatin1(className), [](const storage::KeyedUnarchiver&) {
        return std::shared_ptr<const storage::Coding>(new EmptyNSCodingClass());
    });
}

} // namespace ferrolin
