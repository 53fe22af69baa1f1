/*
 * Reads and writes the JSON members that messages and notifications share, and decodes their texts
 * and dates on demand. A type built on these fields calls decodeSender, reads its own avatar, then
 * calls decodeContent; write covers both halves at once. The sent texts stay untouched, so writing
 * gives back what was read.
 */
#include "Models/AssistantMessageFields.h"

#include "Models/JSONObjectWriting.h"
#include "Models/ServiceDate.h"
#include "platform/foundation/PercentEncoding.h"

namespace ferrolin {

std::optional<QString> AssistantMessageFields::text() const {
    return foundation::PercentEncoding::removing(encodedText);
}

// Nothing can mean two things here: no attribution was sent, or its escapes do not decode. The
// encoded member tells them apart.
std::optional<QString> AssistantMessageFields::attributionText() const {
    if (!encodedAttributionText)
        return std::nullopt;
    return foundation::PercentEncoding::removing(*encodedAttributionText);
}

// Parsed from the kept text on each call, so decoding the message itself only requires a text, not
// a readable date.
std::optional<QDateTime> AssistantMessageFields::createdAt() const {
    return serviceDate(createdAtString);
}

std::optional<QDateTime> AssistantMessageFields::updatedAt() const {
    return serviceDate(updatedAtString);
}

void AssistantMessageFields::decodeSender(const coding::Decoder& decoder) {
    id = decoder.decodeIfPresent<StringlyTypedId>(u"id"_qs);
    authorType = decoder.decode<QString>(u"author_type"_qs);
    author = decoder.decodeIfPresent<QString>(u"author"_qs);
    name = decoder.decode<QString>(u"name"_qs);
}

void AssistantMessageFields::decodeContent(const coding::Decoder& decoder) {
    createdAtString = decoder.decodeIfPresent<QString>(u"created_at"_qs);
    updatedAtString = decoder.decodeIfPresent<QString>(u"updated_at"_qs);
    encodedText = decoder.decode<QString>(u"text"_qs);
    subject = decoder.decodeIfPresent<AssistantSubjectResponseCodable>(u"subject"_qs);
    encodedAttributionText = decoder.decodeIfPresent<QString>(u"attribution_text"_qs);
    viewAllEndpoint = decoder.decodeIfPresent<QString>(u"view_all_endpoint"_qs);
}

// Adds to the caller's object instead of returning a new one, which lets the caller put its avatar
// beside these members.
void AssistantMessageFields::write(QJsonObject& json) const {
    using JSONObjectWriting::insertIfPresent;
    // The id writes itself through its own encode, so its JSON form is decided in one place.
    if (id)
        json.insert(u"id"_qs, id->encode());
    json.insert(u"author_type"_qs, authorType);
    insertIfPresent(json, u"author"_qs, author);
    json.insert(u"name"_qs, name);
    insertIfPresent(json, u"created_at"_qs, createdAtString);
    insertIfPresent(json, u"updated_at"_qs, updatedAtString);
    json.insert(u"text"_qs, encodedText);
    if (subject)
        json.insert(u"subject"_qs, subject->toJSON());
    insertIfPresent(json, u"attribution_text"_qs, encodedAttributionText);
    insertIfPresent(json, u"view_all_endpoint"_qs, viewAllEndpoint);
}

} // namespace ferrolin
