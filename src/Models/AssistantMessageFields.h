// What an assistant message and an assistant notification both carry: who sent it, its
// percent-encoded text and attribution, its dates (kept as the texts the service sent), an
// optional subject and the endpoint of the full list behind it. The two differ only in how the
// sender's avatar comes, which each reads between the sender and the dates.
//
// A required member ("author_type", "name", "text") that is missing or null, a member of the
// wrong type or an id that is not a decimal text fails the value, and with it the reply.
#pragma once

#include "Models/AssistantSubjectResponseCodable.h"
#include "Models/StringlyTypedId.h"
#include "platform/coding/Decoder.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace ferrolin {

struct AssistantMessageFields {
    std::optional<StringlyTypedId> id;
    QString authorType;
    /// "self" marks the member's own message.
    std::optional<QString> author;
    QString name;
    std::optional<QString> createdAtString;
    std::optional<QString> updatedAtString;
    /// Percent-encoded, as sent ("text").
    QString encodedText;
    std::optional<AssistantSubjectResponseCodable> subject;
    std::optional<QString> encodedAttributionText;
    /// The service endpoint of the full result list behind the subject's carousel.
    std::optional<QString> viewAllEndpoint;

    /// The decoded text; nothing when an escape or its bytes are invalid.
    std::optional<QString> text() const;
    std::optional<QString> attributionText() const;
    std::optional<QDateTime> createdAt() const;
    std::optional<QDateTime> updatedAt() const;

    /// Reads the sender ("id", "author_type", "author", "name").
    void decodeSender(const coding::Decoder& decoder);
    /// Reads the rest, from "created_at" to "view_all_endpoint".
    void decodeContent(const coding::Decoder& decoder);
    /// Writes every member under its key, absent ones left out, texts still encoded.
    void write(QJsonObject& json) const;

    bool operator==(const AssistantMessageFields&) const = default;
};

} // namespace ferrolin
