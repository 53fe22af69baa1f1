// The base card model of one feed element: its kind and id.
//
// Built from the element's "attributes" dictionary; "id" is read as a JSON integer, else as
// text holding a decimal integer, else -1. The kind starts as `empty_state`; the element
// factory sets it from the envelope's "type". Card models are shared by everything that shows
// or acts on the element, so they are held by shared pointers.
#pragma once

#include "Models/ZRFeedItemType.h"

#include <QJsonObject>

#include <memory>

namespace ferrolin {

class ZRFeedItem {
public:
    explicit ZRFeedItem(const QJsonObject& json);
    virtual ~ZRFeedItem() = default;

    /// The card model of one element envelope {"type", "attributes"}: a content item for the
    /// kinds "content" and "content_image", with its kind set; null for an envelope without
    /// "type" text or an "attributes" dictionary, and for the kinds whose card models are not
    /// built from here.
    static std::shared_ptr<ZRFeedItem> item(const QJsonObject& json);

    /// Whether `other` is the same element: by default the same id and kind.
    virtual bool isEqual(const ZRFeedItem& other) const;

    ZRFeedItemType type = ZRFeedItemType::empty_state;
    qint64 Id = -1;
};

} // namespace ferrolin
