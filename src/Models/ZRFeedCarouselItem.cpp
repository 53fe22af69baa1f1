/*
 * Builds a carousel by presenting its "cards" list as a small response page, so that nested cards
 * pass through the same factory as the elements of a feed.
 */
#include "Models/ZRFeedCarouselItem.h"

#include "Models/JSONMapping.h"

#include <QJsonArray>

namespace ferrolin {

ZRFeedCarouselItem::ZRFeedCarouselItem(const QJsonObject& json) : ZRFeedItem(json) {
    publishedAt = JSONMapping::apiDate(json, u"published_at"_qs);
}

std::shared_ptr<ZRFeedCarouselItem> ZRFeedCarouselItem::fromJSON(const QJsonObject& json) {
    if (!JSONMapping::objectArray(json, u"cards"_qs))
        return nullptr;
    const QJsonObject page{{u"contents"_qs, json.value(u"cards"_qs)}};
    std::vector<std::shared_ptr<ZRFeedCallToActionItem>> cards;
    for (const std::shared_ptr<ZRFeedItem>& card : ZRFeedItem::items(page)) {
        auto callToAction = std::dynamic_pointer_cast<ZRFeedCallToActionItem>(card);
        // The cast fails for any other card class and ends the build at once. When no card builds
        // an item, the loop body never runs and the carousel has no cards.
        if (!callToAction)
            return nullptr;
        cards.push_back(std::move(callToAction));
    }
    std::shared_ptr<ZRFeedCarouselItem> carousel(new ZRFeedCarouselItem(json));
    carousel->cards = std::move(cards);
    return carousel;
}

} // namespace ferrolin
