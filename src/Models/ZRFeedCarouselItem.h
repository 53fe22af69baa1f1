// The card model of a carousel element: a row of call-to-action cards (the recommended
// channels). Each card is itself an element envelope; cards that build no item are left out,
// and a card of any other kind makes the whole carousel no item.
#pragma once

#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedItem.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace ferrolin {

class ZRFeedCarouselItem : public ZRFeedItem {
public:
    /// The item of an element's attributes, or null without a "cards" list of objects or with
    /// a card that is not a call to action.
    static std::shared_ptr<ZRFeedCarouselItem> fromJSON(const QJsonObject& json);

    /// 1970-01-01 00:00:00 UTC when missing or not in the service's date format.
    QDateTime publishedAt;
    std::vector<std::shared_ptr<ZRFeedCallToActionItem>> cards;

private:
    explicit ZRFeedCarouselItem(const QJsonObject& json);
};

} // namespace ferrolin
