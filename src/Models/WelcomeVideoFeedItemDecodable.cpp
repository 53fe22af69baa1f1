/*
 * Reads the payload of the welcome card, whose picture and texts may be absent.
 */
#include "Models/WelcomeVideoFeedItemDecodable.h"

namespace ferrolin {

WelcomeVideoFeedItemDecodable
WelcomeVideoFeedItemDecodable::decode(const coding::Decoder& decoder) {
    WelcomeVideoFeedItemDecodable welcome;
    welcome.internalContent = decoder.decode<QString>(u"internal_content"_qs);
    welcome.backgroundImageUrl = decoder.decodeIfPresent<QUrl>(u"background_image_url"_qs);
    welcome.title = decoder.decodeIfPresent<QString>(u"title"_qs);
    welcome.description = decoder.decodeIfPresent<QString>(u"description"_qs);
    // The list is required, unlike the title: a card without buttons needs an empty array, because
    // a missing key fails.
    welcome.buttons = decoder.decode<std::vector<ButtonCodable>>(u"buttons"_qs);
    return welcome;
}

} // namespace ferrolin
