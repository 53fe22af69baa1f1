// What the owner of a share builder gives every share event of an item.
#pragma once

#include <QJsonObject>

namespace ferrolin {

class ZRFeedContentItem;

class ShareBuilderDelegate {
public:
    virtual ~ShareBuilderDelegate() = default;
    /// The analytics properties that every share event of `item` carries.
    virtual QJsonObject shareTrackingProperties(const ZRFeedContentItem& item) = 0;
};

} // namespace ferrolin
