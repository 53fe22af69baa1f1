// The typed model of each kind of feed element, and building the model of a stored element.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/FeedItem.h"

#include <memory>

namespace ferrolin {

class FeedItemObject;

/// Builds the model of one kind from the stored record and the decoded element; throws
/// ModelError when the element's payload is not the one the model needs.
using FeedItemFactory = std::shared_ptr<FeedItem> (*)(const FeedItemObject& object,
                                                      const AnyFeedItemDecodable& item);

/// The model type of the kind `type`: "content" and "content_image" share the content model.
FeedItemFactory feedItemType(FeedItemTypeDecodable type);

/// The model of a stored element, of the type its kind names; throws ModelError when the
/// payload does not match its kind.
std::shared_ptr<FeedItem> makeFeedItem(const FeedItemObject& object,
                                       const AnyFeedItemDecodable& item);

} // namespace ferrolin
