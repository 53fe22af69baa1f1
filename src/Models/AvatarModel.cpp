/*
 * Builds an avatar from the service's JSON or from a keyed archive, and writes one back to an
 * archive. Both readers fall back to the same blue when no colour is found. `encode` and
 * `fromArchive` must keep using the same keys, "color" and "url".
 */
#include "Models/AvatarModel.h"

#include "Extensions/ColorPalette.h"
#include "Models/ArchiveReads.h"
#include "Models/ArchivedColor.h"
#include "Models/JSONMapping.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

namespace ferrolin {

AvatarModel AvatarModel::fromJSON(const QJsonObject& json) {
    const std::optional<QString> hex = JSONMapping::string(json, u"color"_qs);
    // The fallback covers only a missing or non-text colour; any text, even an empty one, goes to
    // `fromHex`.
    const ui::Color color = hex ? ColorPalette::fromHex(*hex) : ColorPalette::imageBackgroundBlue;
    return AvatarModel(JSONMapping::url(json, u"url"_qs), color);
}

std::shared_ptr<const AvatarModel> AvatarModel::fromArchive(const storage::KeyedUnarchiver& coder) {
    // The colour is archived as an object of its own, so it can come back null and is checked
    // before use.
    const std::shared_ptr<const ArchivedColor> color =
        coder.decodeObject<ArchivedColor>(u"color"_qs);
    return std::make_shared<AvatarModel>(ArchiveReads::url(coder, u"url"_qs),
                                         color ? color->color : ColorPalette::imageBackgroundBlue);
}

void AvatarModel::encode(storage::KeyedArchiver& coder) const {
    coder.encode(u"color"_qs, std::make_shared<ArchivedColor>(color));
    ArchiveReads::encode(coder, u"url"_qs, url);
}

} // namespace ferrolin
