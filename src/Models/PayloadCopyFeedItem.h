// The typed model of an element kind whose model holds nothing but a copy of its payload.
#pragma once

#include "Models/ExpectedPayload.h"
#include "Models/FeedItem.h"

namespace ferrolin {

template <typename Payload> class PayloadCopyFeedItem : public FeedItem {
public:
    qint64 id() const override { return payload.id(); }

    Payload payload;

protected:
    /// Throws ModelError naming `expected` when the element's payload is not a `Payload`.
    PayloadCopyFeedItem(const AnyFeedItemDecodable& item, const QString& expected)
        : payload(expectedPayload<Payload>(item, expected)) {}
};

} // namespace ferrolin
