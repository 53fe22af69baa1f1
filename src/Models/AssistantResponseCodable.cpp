/*
 * Reads and writes one message, adding the avatar address to the shared fields.
 */
#include "Models/AssistantResponseCodable.h"

#include "Models/JSONObjectWriting.h"

namespace ferrolin {

AssistantResponseCodable AssistantResponseCodable::decode(const coding::Decoder& decoder) {
    AssistantResponseCodable message;
    message.decodeSender(decoder);
    // Unlike a notification's avatar, this is a single flat member, decoded directly as a URL.
    message.avatarUrl = decoder.decodeIfPresent<QUrl>(u"avatar_url"_qs);
    message.decodeContent(decoder);
    return message;
}

QJsonObject AssistantResponseCodable::toJSON() const {
    QJsonObject json;
    write(json);
    JSONObjectWriting::insertIfPresent(json, u"avatar_url"_qs, avatarUrl);
    return json;
}

} // namespace ferrolin
