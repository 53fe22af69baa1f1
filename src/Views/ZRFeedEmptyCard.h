// The row of an empty feed: the item's title in centred lines over the feed's background, at
// a fixed height whatever the text.
#pragma once

#include "Views/FeedCard.h"

namespace ferrolin {

class ZRFeedEmptyCard : public FeedCard {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double cardHeight = 120;
    };

    ZRFeedEmptyCard(Style style, const QString& reuseIdentifier);

    static double height(const ZRFeedItem& item);

    void setItem(std::shared_ptr<ZRFeedItem> item) override;
};

} // namespace ferrolin
