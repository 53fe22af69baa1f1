// One feed element, decoded from its envelope {"type", "attributes"}: the kind named by "type"
// selects the payload type that reads "attributes".
//
// All or nothing: an unknown "type" (letter case counts), missing or null "attributes", or a
// payload that fails fails the element.
#pragma once

#include "Models/FeedItemDecodable.h"
#include "Models/FeedItemTypeDecodable.h"
#include "platform/coding/Decoder.h"

#include <memory>

namespace ferrolin {

struct AnyFeedItemDecodable {
    FeedItemTypeDecodable type = FeedItemTypeDecodable::content;
    std::shared_ptr<const FeedItemDecodable> item;

    static AnyFeedItemDecodable decode(const coding::Decoder& decoder);
};

/// Decodes the payload of the kind `type` from `attributes`.
std::shared_ptr<const FeedItemDecodable> decodePayload(FeedItemTypeDecodable type,
                                                       const coding::Decoder& attributes);

} // namespace ferrolin
