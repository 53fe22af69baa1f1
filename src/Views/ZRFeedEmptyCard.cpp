/*
 * Shows the title of a content item as large centred text on a clear background; the row height is
 * a constant, so no text is measured.
 */
#include "Views/ZRFeedEmptyCard.h"

#include "Models/ZRFeedContentItem.h"
#include "platform/ui/Label.h"

namespace ferrolin {

ZRFeedEmptyCard::ZRFeedEmptyCard(Style style, const QString& reuseIdentifier)
    : FeedCard(style, reuseIdentifier) {
    textLabel()->setFont(textLabel()->font().withSize(18));
    textLabel()->setNumberOfLines(0);
    textLabel()->setTextAlignment(ui::TextAlignment::Center);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
}

double ZRFeedEmptyCard::height(const ZRFeedItem&) {
    return Constants::cardHeight;
}

void ZRFeedEmptyCard::setItem(std::shared_ptr<ZRFeedItem> item) {
    FeedCard::setItem(item);
    // An item of another kind, or none, empties the label, so a reused row does not keep the
    // previous title.
    const auto* content = dynamic_cast<const ZRFeedContentItem*>(item.get());
    textLabel()->setText(content ? content->title.toString() : QString());
}

} // namespace ferrolin
