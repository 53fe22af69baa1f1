// One item of the carousel that an assistant message carries: a piece of content, a person or
// a channel, and where a tap on it leads. Its id is text (a JSON number fails the item), its
// kind and "deeplink_url" are required; the item fails its subject, its message and the whole
// reply that holds it.
#pragma once

#include "Models/AssistantSearchResultType.h"
#include "platform/coding/Decoder.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

struct AssistantSubjectItemResponseCodable {
    QString id;
    AssistantSearchResultType type = AssistantSearchResultType::content;
    /// Shown as sent (not percent-decoded).
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QUrl> imageUrl;
    QUrl deeplinkUrl;
    /// A hexadecimal colour, as sent.
    std::optional<QString> backgroundColor;

    static AssistantSubjectItemResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantSubjectItemResponseCodable&) const = default;
};

} // namespace ferrolin
