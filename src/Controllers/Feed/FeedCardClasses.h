// The card classes every feed table registers, in registration order, each with its row height.
// A feed shows an item only when the class its card model names is among them; the cards that
// the app does not have yet are simply not listed.
#pragma once

#include "Extensions/TableViewReusableView.h"
#include "Views/FeedCard.h"

#include <QString>

#include <functional>
#include <vector>

namespace ferrolin {

class ZRFeedItem;

struct FeedCardClass {
    /// The class name, which is also its reuse identifier.
    QString name;
    std::function<void(ui::TableView&)> registerOn;
    /// The row height of an item shown by this class (FeedCard::automaticDimension or a fixed
    /// height).
    double (*height)(const ZRFeedItem&);

    template <class Card> static FeedCardClass of() {
        return FeedCardClass{defaultReuseIdentifier<Card>(),
                             [](ui::TableView& table) { registerCell<Card>(table); },
                             &Card::height};
    }
};

/// The registered card classes, in the order a feed table registers them.
const std::vector<FeedCardClass>& feedCardClasses();
/// The registered class named `name`, or none.
const FeedCardClass* feedCardClass(const QString& name);

} // namespace ferrolin
