// Keyed archives as the session stores them in user defaults, read with every model class the
// app registers: anything decodes to a value or to an error, and an archived value reads back
// the same.
#include "Lib/EmptyNSCodingClass.h"
#include "Models/ArchivableModels.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"
#include "tests/fuzz/FuzzSupport.h"

using storage::ArchiveValue;

namespace {

const storage::ArchiveClassRegistry& registry() {
    static storage::ArchiveClassRegistry* classes = [] {
        auto* made = new storage::ArchiveClassRegistry();
        ferrolin::registerArchivableModelClasses(*made);
        ferrolin::EmptyNSCodingClass::registerIn(*made);
        return made;
    }();
    return *classes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    storage::ArchiveError error;
    const std::optional<ArchiveValue> value =
        storage::KeyedUnarchiver::unarchive(fuzz::bytes(data, size), &error, registry());
    if (!value)
        return 0;
    const QByteArray archived = storage::KeyedArchiver::archivedData(*value);
    const std::optional<ArchiveValue> again =
        storage::KeyedUnarchiver::unarchive(archived, nullptr, registry());
    fuzz::check(again.has_value(), "an archived value reads");
    // Doubles that are not numbers are unequal to themselves; their archives still match.
    fuzz::check(*again == *value || storage::KeyedArchiver::archivedData(*again) == archived,
                "an archived value reads back the same");
    return 0;
}
