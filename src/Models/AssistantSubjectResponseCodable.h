// The attachment of an assistant message or notification: a carousel of result items, a list
// of buttons, or a notification card. Every member but the kind is optional; a member of the
// wrong JSON type, an unknown kind or a failing button or item fails the subject as a whole.
#pragma once

#include "Models/AssistantSubjectItemResponseCodable.h"
#include "Models/ButtonCodable.h"
#include "Models/RawValueTable.h"
#include "platform/coding/Decoder.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace ferrolin {

struct AssistantSubjectResponseCodable {
    enum class Type {
        carousel,
        button_list,
        notification,
    };

    Type type = Type::carousel;
    std::optional<QUrl> imageUrl;
    /// Shown as sent (not percent-decoded).
    std::optional<QString> title;
    /// Percent-encoded, as sent ("description").
    std::optional<QString> encodedDescription;
    /// A link or a service endpoint, as text.
    std::optional<QString> endpoint;
    /// A hexadecimal colour such as #RRGGBB, as sent.
    std::optional<QString> imageBackgroundColorString;
    std::optional<std::vector<ButtonCodable>> buttons;
    std::optional<std::vector<AssistantSubjectItemResponseCodable>> items;

    /// The decoded description; the empty text when there is none or an escape is invalid.
    QString description() const;

    static AssistantSubjectResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantSubjectResponseCodable&) const = default;
};

template <> struct RawValues<AssistantSubjectResponseCodable::Type> {
    using Type = AssistantSubjectResponseCodable::Type;
    static constexpr RawValueTable<Type, 3> table = {"AssistantSubjectResponseTypeCodable",
                                                     {{
                                                         {Type::carousel, u"carousel"},
                                                         {Type::button_list, u"button_list"},
                                                         {Type::notification, u"notification"},
                                                     }}};
};

} // namespace ferrolin
