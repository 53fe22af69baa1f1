// The payload of a "carousel" element: a row of nested elements of any kind (their own JSON is
// not kept) and the time it was published.
#pragma once

#include "Models/AnyFeedItemDecodable.h"

#include <QDateTime>

#include <vector>

namespace ferrolin {

struct CarouselFeedItemDecodable : FeedItemDecodable {
    qint64 carouselId = 0;
    std::vector<AnyFeedItemDecodable> cards;
    QDateTime publishedAt;

    qint64 id() const override { return carouselId; }
    QString typeName() const override { return u"CarouselFeedItemDecodable"_qs; }

    static CarouselFeedItemDecodable decode(const coding::Decoder& decoder);
};

} // namespace ferrolin
