// The payload of a "cta" element: an invitation to act on a subject, in this version to follow
// the channel named by "subject_id".
//
// The two ids travel differently: "id" is a JSON number, "subject_id" text holding a decimal
// integer. The image is an UnvalidatedURL ("background_image_url"), so a bad address leaves the
// card without an image instead of failing it; the count key is "followers_count".
#pragma once

#include "Extensions/UnvalidatedURL.h"
#include "Models/ButtonCodable.h"
#include "Models/CallToActionSubtype.h"
#include "Models/FeedItemDecodable.h"
#include "Models/StringlyTypedId.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace ferrolin {

struct CallToActionFeedItemDecodable : FeedItemDecodable {
    qint64 itemId = 0;
    StringlyTypedId subjectId;
    CallToActionSubtype subtype = CallToActionSubtype::channelFollow;
    std::optional<QString> endpoint;
    std::optional<QString> method;
    std::optional<UnvalidatedURL> imageUrl;
    QString title;
    std::optional<QString> description;
    std::optional<QDateTime> publishedAt;
    std::vector<ButtonCodable> buttons;
    std::optional<qint64> followersCount;

    qint64 id() const override { return itemId; }
    QString typeName() const override { return u"CallToActionFeedItemDecodable"_qs; }

    static CallToActionFeedItemDecodable decode(const coding::Decoder& decoder);
};

} // namespace ferrolin
