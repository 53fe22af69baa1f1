#include "Models/AvatarDecodable.h"

#include "Extensions/HexString.h"

namespace ferrolin {

AvatarDecodable AvatarDecodable::decode(const coding::Decoder& decoder) {
    const QJsonValue color = decoder.object().value(u"color"_qs);
    const QString colorText = color.isString() ? color.toString() : u"#a7bbc3"_qs;
    return AvatarDecodable{ui::Color::fromPacked(HexString::unsignedValue(colorText)),
                           decoder.decodeIfPresent<QUrl>(u"url"_qs)};
}

} // namespace ferrolin
