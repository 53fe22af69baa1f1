/*
 * Reads a server-described button and writes it back under the same keys. The display text stays
 * percent-encoded in storage and is decoded only when `buttonText` is called.
 */
#include "Models/ButtonCodable.h"

#include "Models/JSONObjectWriting.h"
#include "platform/foundation/PercentEncoding.h"

namespace ferrolin {

std::optional<QString> ButtonCodable::buttonText() const {
    if (!encodedButtonText)
        return std::nullopt;
    // "Learn%20more" becomes "Learn more", while a stray "%" without two hex digits gives nothing.
    return foundation::PercentEncoding::removing(*encodedButtonText);
}

ButtonCodable ButtonCodable::decode(const coding::Decoder& decoder) {
    ButtonCodable button;
    // Decoding here would break a later round trip: "100%25" would be written back as "100%",
    // which is no longer a valid escape.
    button.encodedButtonText = decoder.decodeIfPresent<QString>(u"button_text"_qs);
    // The keys mix camelCase and snake_case, and each must match its counterpart in `toJSON`.
    button.destinationCode = decoder.decodeIfPresent<QString>(u"destinationCode"_qs);
    button.destinationUrl = decoder.decodeIfPresent<QString>(u"destination_url"_qs);
    button.destinationMethod = decoder.decodeIfPresent<QString>(u"destination_method"_qs);
    button.endpoint = decoder.decodeIfPresent<QString>(u"endpoint"_qs);
    button.method = decoder.decodeIfPresent<QString>(u"method"_qs);
    // The one required key, so a button without it throws here and no partly filled button is
    // returned.
    button.type = decoder.decode<ButtonActionType>(u"type"_qs);
    button.name = decoder.decodeIfPresent<QString>(u"name"_qs);
    button.key = decoder.decodeIfPresent<QString>(u"key"_qs);
    return button;
}

QJsonObject ButtonCodable::toJSON() const {
    using JSONObjectWriting::insertIfPresent;
    QJsonObject json;
    insertIfPresent(json, u"button_text"_qs, encodedButtonText);
    insertIfPresent(json, u"destinationCode"_qs, destinationCode);
    insertIfPresent(json, u"destination_url"_qs, destinationUrl);
    insertIfPresent(json, u"destination_method"_qs, destinationMethod);
    insertIfPresent(json, u"endpoint"_qs, endpoint);
    insertIfPresent(json, u"method"_qs, method);
    // Written unconditionally, because `decode` would reject the object without it.
    json.insert(u"type"_qs, rawValue(type));
    insertIfPresent(json, u"name"_qs, name);
    insertIfPresent(json, u"key"_qs, key);
    return json;
}

} // namespace ferrolin
