/*
 * Reads the attachment of a message from JSON and writes it back. The description stays
 * percent-encoded in the struct and is decoded on each call of description(), so toJSON() can
 * write it as it came.
 */
#include "Models/AssistantSubjectResponseCodable.h"

#include "Models/JSONObjectWriting.h"
#include "platform/foundation/PercentEncoding.h"

namespace ferrolin {

QString AssistantSubjectResponseCodable::description() const {
    if (!encodedDescription)
        return QString();
    // An invalid escape such as "%zz" discards the whole description; the encoded text is not used
    // in its place.
    return foundation::PercentEncoding::removing(*encodedDescription).value_or(QString());
}

AssistantSubjectResponseCodable
AssistantSubjectResponseCodable::decode(const coding::Decoder& decoder) {
    AssistantSubjectResponseCodable subject;
    // The kind does not decide which members are read: a carousel that also carries buttons keeps
    // them.
    subject.type = decoder.decode<Type>(u"type"_qs);
    subject.imageUrl = decoder.decodeIfPresent<QUrl>(u"image_url"_qs);
    subject.title = decoder.decodeIfPresent<QString>(u"title"_qs);
    subject.endpoint = decoder.decodeIfPresent<QString>(u"endpoint"_qs);
    subject.encodedDescription = decoder.decodeIfPresent<QString>(u"description"_qs);
    subject.imageBackgroundColorString =
        decoder.decodeIfPresent<QString>(u"image_background_color"_qs);
    // An absent list stays none, while an empty JSON array gives an empty vector.
    subject.buttons = decoder.decodeIfPresent<std::vector<ButtonCodable>>(u"buttons"_qs);
    subject.items =
        decoder.decodeIfPresent<std::vector<AssistantSubjectItemResponseCodable>>(u"items"_qs);
    return subject;
}

QJsonObject AssistantSubjectResponseCodable::toJSON() const {
    using JSONObjectWriting::arrayOf;
    using JSONObjectWriting::insertIfPresent;
    QJsonObject json{{u"type"_qs, rawValue(type)}};
    insertIfPresent(json, u"image_url"_qs, imageUrl);
    insertIfPresent(json, u"title"_qs, title);
    insertIfPresent(json, u"endpoint"_qs, endpoint);
    insertIfPresent(json, u"description"_qs, encodedDescription);
    insertIfPresent(json, u"image_background_color"_qs, imageBackgroundColorString);
    // Tests for presence, not size, so an empty list is still written.
    if (buttons)
        json.insert(u"buttons"_qs, arrayOf(*buttons));
    if (items)
        json.insert(u"items"_qs, arrayOf(*items));
    return json;
}

} // namespace ferrolin
