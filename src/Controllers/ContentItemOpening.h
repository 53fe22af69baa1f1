// What every tap that opens a content item does first, from a feed card or from a short list:
// an archived or unpublished post is refused with a toast that says why, and an opened item is
// marked viewed, in the store at once and on the service, set back when the service refuses.
#pragma once

#include "Lib/StorageProtocol.h"

namespace ferrolin {

class ZRFeedContentItem;
class ZRReactionsAPIFactory;
class ZRStatusAlertController;

class ContentItemOpening {
public:
    /// False, after a 4-second toast, for an archived or an unpublished post (the welcome
    /// video, which is no post, always opens).
    static bool mayOpen(const ZRFeedContentItem& item, ZRStatusAlertController& alerts);
    /// Marks `item` viewed unless it already is, is of a kind never marked (messages) or has
    /// no id of the service's.
    static void markViewed(const ZRFeedContentItem& item, ZRReactionsAPIFactory& reactions,
                           StorageProtocol& storage, const StorageProtocol::Store& store);
};

} // namespace ferrolin
