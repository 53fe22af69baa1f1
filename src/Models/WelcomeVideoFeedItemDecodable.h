// The payload of a "welcome_video" element, the card that greets a new member. Its id is
// always -3.
#pragma once

#include "Models/ButtonCodable.h"
#include "Models/FeedItemDecodable.h"

#include <QUrl>

#include <optional>
#include <vector>

namespace ferrolin {

struct WelcomeVideoFeedItemDecodable : FeedItemDecodable {
    QString internalContent;
    std::optional<QUrl> backgroundImageUrl;
    std::optional<QString> title;
    std::optional<QString> description;
    std::vector<ButtonCodable> buttons;

    qint64 id() const override { return static_cast<qint64>(ConstantFeedItemId::welcomeVideo); }
    QString typeName() const override { return u"WelcomeVideoFeedItemDecodable"_qs; }

    static WelcomeVideoFeedItemDecodable decode(const coding::Decoder& decoder);
};

} // namespace ferrolin
