// The typed model of the welcome-video element, the card that greets a new member.
#pragma once

#include "Models/PayloadCopyFeedItem.h"
#include "Models/WelcomeVideoFeedItemDecodable.h"

namespace ferrolin {

class FeedItemObject;

class WelcomeVideoFeedItem : public PayloadCopyFeedItem<WelcomeVideoFeedItemDecodable> {
public:
    /// Throws ModelError when the element's payload is not a welcome-video payload. The stored
    /// record is not read.
    WelcomeVideoFeedItem(const FeedItemObject&, const AnyFeedItemDecodable& item)
        : PayloadCopyFeedItem(item, u"WelcomeVideoFeedItemDecodable"_qs) {}
};

} // namespace ferrolin
