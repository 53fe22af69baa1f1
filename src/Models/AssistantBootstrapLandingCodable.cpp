/*
 * Reads and writes the landing texts in their percent-encoded form and removes the escapes only
 * when a text is asked for. Writing back therefore yields the received texts unchanged, even where
 * an escape is invalid.
 */
#include "Models/AssistantBootstrapLandingCodable.h"

#include "Models/JSONObjectWriting.h"
#include "platform/foundation/PercentEncoding.h"

namespace ferrolin {

// Computed from the encoded text on each call: "Hello%20you" gives "Hello you".
std::optional<QString> AssistantBootstrapLandingCodable::title() const {
    return foundation::PercentEncoding::removing(encodedTitle);
}

std::optional<QString> AssistantBootstrapLandingCodable::description() const {
    return foundation::PercentEncoding::removing(encodedDescription);
}

AssistantBootstrapLandingCodable
AssistantBootstrapLandingCodable::decode(const coding::Decoder& decoder) {
    AssistantBootstrapLandingCodable landing;
    landing.encodedTitle = decoder.decode<QString>(u"title"_qs);
    landing.encodedDescription = decoder.decode<QString>(u"description"_qs);
    landing.buttons = decoder.decode<std::vector<ButtonCodable>>(u"buttons"_qs);
    // The only optional member; the three decodes above fail the landing when their key is
    // missing.
    landing.iconUrl = decoder.decodeIfPresent<QString>(u"icon_url"_qs);
    return landing;
}

QJsonObject AssistantBootstrapLandingCodable::toJSON() const {
    QJsonObject json{{u"title"_qs, encodedTitle},
                     {u"description"_qs, encodedDescription},
                     {u"buttons"_qs, JSONObjectWriting::arrayOf(buttons)}};
    // An absent icon leaves the key out, which decodeIfPresent reads back as absent.
    JSONObjectWriting::insertIfPresent(json, u"icon_url"_qs, iconUrl);
    return json;
}

} // namespace ferrolin
