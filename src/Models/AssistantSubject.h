// The display form of a stored notification card: its texts as stored, its addresses read as
// URLs (absent when they do not parse) and its image colour read from the stored hex text
// (black when the text holds no hexadecimal digit).
#pragma once

#include "Models/AssistantSubjectObject.h"
#include "platform/ui/Color.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

struct AssistantSubject {
    /// The card's kind; "notification" is the only one.
    enum class Type { notification };

    Type type = Type::notification;
    std::optional<QUrl> imageUrl;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QUrl> deeplink;
    std::optional<ui::Color> imageBackgroundColor;

    /// The card of `object`, or nothing when its stored kind is not "notification".
    static std::optional<AssistantSubject> fromObject(const AssistantSubjectObject& object);

    bool operator==(const AssistantSubject&) const = default;
};

} // namespace ferrolin
