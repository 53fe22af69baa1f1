// The typed model of a carousel element: its row of nested elements, as decoded, and when it
// was published.
#pragma once

#include "Models/CarouselFeedItemDecodable.h"
#include "Models/PayloadCopyFeedItem.h"

namespace ferrolin {

class FeedItemObject;

class CarouselFeedItem : public PayloadCopyFeedItem<CarouselFeedItemDecodable> {
public:
    /// Throws ModelError when the element's payload is not a carousel payload. The stored
    /// record is not read.
    CarouselFeedItem(const FeedItemObject&, const AnyFeedItemDecodable& item)
        : PayloadCopyFeedItem(item, u"CarouselFeedItemDecodable"_qs) {}
};

} // namespace ferrolin
