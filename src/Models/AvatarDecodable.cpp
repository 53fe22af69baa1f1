/*
 * Reads an avatar's colour and optional URL from JSON.
 */
#include "Models/AvatarDecodable.h"

#include "Extensions/ColorPalette.h"

namespace ferrolin {

AvatarDecodable AvatarDecodable::decode(const coding::Decoder& decoder) {
    const QJsonValue color = decoder.object().value(u"color"_qs);
    // A missing, null or non-text colour takes this fallback instead of failing the avatar.
    const QString colorText = color.isString() ? color.toString() : u"#a7bbc3"_qs;
    return AvatarDecodable{ColorPalette::fromHex(colorText),
                           decoder.decodeIfPresent<QUrl>(u"url"_qs)};
}

} // namespace ferrolin
