/*
 * Writes a lookup to a keyed archive and reads it back. Both directions must use the same three
 * keys: one renamed on one side alone makes fromArchive return null.
 */
#include "Models/ProgramsListAPIParams.h"

#include "Models/ArchiveReads.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

namespace ferrolin {

std::shared_ptr<const ProgramsListAPIParams>
ProgramsListAPIParams::fromArchive(const storage::KeyedUnarchiver& coder) {
    const std::shared_ptr<const ZRButtonModel> button =
        coder.decodeObject<ZRButtonModel>(u"buttonModel"_qs);
    const std::optional<QString> inputName = ArchiveReads::text(coder, u"inputName"_qs);
    const std::optional<QString> queryString = ArchiveReads::text(coder, u"queryString"_qs);
    // One missing value refuses the whole lookup, so no partly filled one is built.
    if (!button || !inputName || !queryString)
        return nullptr;
    return std::make_shared<ProgramsListAPIParams>(*button, *inputName, *queryString);
}

void ProgramsListAPIParams::encode(storage::KeyedArchiver& coder) const {
    // The button is held by value, so a shared copy is made for the archive.
    coder.encode(u"buttonModel"_qs, std::make_shared<ZRButtonModel>(buttonModel));
    coder.encode(u"inputName"_qs, inputName);
    coder.encode(u"queryString"_qs, queryString);
}

} // namespace ferrolin
