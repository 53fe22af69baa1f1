// The payload an item model is built from, checked against the kind of payload it needs.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/ModelError.h"

namespace ferrolin {

/// The payload of `item` when it is a `Payload` (or derives from one); otherwise throws
/// ModelError naming `expected` and the type of the payload actually held.
template <typename Payload>
const Payload& expectedPayload(const AnyFeedItemDecodable& item, const QString& expected) {
    const auto* payload = dynamic_cast<const Payload*>(item.item.get());
    if (!payload)
        throw ModelError::invalidDecodableType(expected,
                                               item.item ? item.item->typeName() : u"nil"_qs);
    return *payload;
}

} // namespace ferrolin
