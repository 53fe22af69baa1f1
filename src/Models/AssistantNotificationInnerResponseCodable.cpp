/*
 * Reads and writes one notification by wrapping its avatar object around the shared message
 * fields.
 */
#include "Models/AssistantNotificationInnerResponseCodable.h"

#include "Models/JSONObjectWriting.h"

namespace ferrolin {

AssistantNotificationAvatarCodable
AssistantNotificationAvatarCodable::decode(const coding::Decoder& decoder) {
    // Both members are optional texts filled by position, so the address must stay before the
    // colour.
    return {decoder.decodeIfPresent<QString>(u"url"_qs),
            decoder.decodeIfPresent<QString>(u"color"_qs)};
}

QJsonObject AssistantNotificationAvatarCodable::toJSON() const {
    QJsonObject json;
    JSONObjectWriting::insertIfPresent(json, u"url"_qs, url);
    JSONObjectWriting::insertIfPresent(json, u"color"_qs, color);
    return json;
}

AssistantNotificationInnerResponseCodable
AssistantNotificationInnerResponseCodable::decode(const coding::Decoder& decoder) {
    AssistantNotificationInnerResponseCodable notification;
    notification.decodeSender(decoder);
    // Read between the two shared halves.
    notification.avatar = decoder.decodeIfPresent<AssistantNotificationAvatarCodable>(u"avatar"_qs);
    notification.decodeContent(decoder);
    return notification;
}

QJsonObject AssistantNotificationInnerResponseCodable::toJSON() const {
    QJsonObject json;
    write(json);
    // The test is for the avatar, not its contents: one with neither value is still written, as an
    // empty object, and so stays distinct from no avatar.
    if (avatar)
        json.insert(u"avatar"_qs, avatar->toJSON());
    return json;
}

} // namespace ferrolin
