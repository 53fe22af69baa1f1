#include "Models/ZRFeedItem.h"

#include "Models/JSONMapping.h"
#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

ZRFeedItem::ZRFeedItem(const QJsonObject& json) {
    if (const std::optional<qint64> id = JSONMapping::integer(json, u"id"_qs))
        Id = *id;
    else if (const std::optional<qint64> textId = JSONMapping::integerText(json, u"id"_qs))
        Id = *textId;
}

std::shared_ptr<ZRFeedItem> ZRFeedItem::item(const QJsonObject& json) {
    const std::optional<QString> type = JSONMapping::string(json, u"type"_qs);
    const std::optional<QJsonObject> attributes = JSONMapping::object(json, u"attributes"_qs);
    if (!type || !attributes)
        return nullptr;
    ZRFeedItemType kind;
    if (*type == u"content"_qs)
        kind = ZRFeedItemType::content;
    else if (*type == u"content_image"_qs)
        kind = ZRFeedItemType::content_image;
    else
        return nullptr;
    auto item = std::make_shared<ZRFeedContentItem>(*attributes);
    item->type = kind;
    return item;
}

bool ZRFeedItem::isEqual(const ZRFeedItem& other) const {
    return Id == other.Id && type == other.type;
}

} // namespace ferrolin
