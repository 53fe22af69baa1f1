// The typed model of a call-to-action element: the invitation to follow a channel.
#pragma once

#include "Models/CallToActionFeedItemDecodable.h"
#include "Models/PayloadCopyFeedItem.h"

namespace ferrolin {

class FeedItemObject;

class CallToActionFeedItem : public PayloadCopyFeedItem<CallToActionFeedItemDecodable> {
public:
    /// Throws ModelError when the element's payload is not a call-to-action payload. The
    /// stored record is not read.
    CallToActionFeedItem(const FeedItemObject&, const AnyFeedItemDecodable& item)
        : PayloadCopyFeedItem(item, u"CallToActionFeedItemDecodable"_qs) {}
};

} // namespace ferrolin
