/*
 * Turns a feed item into the texts, fonts and colours of a short-list row, all worked out in the
 * constructors. The activity variant lets the base constructor fill everything first, then
 * replaces the source line, and in one case the date, according to how many channels the item has.
 */
#include "Views/ContentShortListItemViewModel.h"

#include "Extensions/StringZR.h"
#include "Extensions/V330.h"
#include "Extensions/ZRUtilities.h"
#include "Lib/SessionCache.h"
#include "Models/ZRFeedMessageItem.h"
#include "Views/FeedContentCardViewModel.h"

namespace ferrolin {
namespace {

// A text counts only if something is left after trimming: a title of blanks and a newline is
// passed over for the description, and the stock text is used when both are blank.
QString rowTitleText(const ZRFeedContentItem& item) {
    const QString title = StringZR::trimWhiteSpaceNewline(item.title);
    if (!title.isEmpty())
        return title;
    const QString description = StringZR::trimWhiteSpaceNewline(item.itemDescription);
    if (!description.isEmpty())
        return description;
    return V330::profileShortListItemEmptyTitle();
}

} // namespace

// The item must not be null. It is the first member declared, so it is set before title and
// imageUrl_ read it.
ContentShortListItemViewModel::ContentShortListItemViewModel(
    std::shared_ptr<ZRFeedContentItem> contentItem)
    : item(std::move(contentItem)), titleFont(ui::Font::boldSystem(14)),
      title(StringZR::lineHeightAttributedString(rowTitleText(*item), 15)),
      titleColor(ui::Color::black()), sourceFont(ui::Font::system(11)),
      dateFont(ui::Font::system(11)), imageUrl_(item->backgroundImageUrl) {
    if (const auto* message = dynamic_cast<const ZRFeedMessageItem*>(item.get())) {
        isMessageType = true;
        messageBackgroundColor = message->borderColor.withAlpha(1);
    }
    // Set in the body, once sourceFont is ready: source is declared before sourceFont and would be
    // initialised ahead of it.
    source = FeedContentCardViewModel::attributedTitle(
        *item, item->sourceDisplayName(SessionCache::sharedInstance().program()), sourceFont);
    date = ZRUtilities::dotAttributedString(ui::Font::boldSystem(11));
    date.append(item->publishedTimeText());
}

ActivityShortListItemViewModel::ActivityShortListItemViewModel(
    std::shared_ptr<ZRFeedContentItem> contentItem)
    : ContentShortListItemViewModel(std::move(contentItem)) {
    const auto& channels = item->contentChannels;
    if (channels.size() == 1) {
        // If the single channel has no name that is a string, the source line from the base
        // constructor stays.
        const QJsonValue name = channels.front().value(u"name");
        if (name.isString())
            source = FeedContentCardViewModel::attributedTitle(*item, name.toString(), sourceFont);
    } else if (channels.size() > 1) {
        source = FeedContentCardViewModel::attributedTitle(
            *item, V330::profileActivityShortListItemTitle(qint64(channels.size())), sourceFont);
    } else {
        source = FeedContentCardViewModel::attributedTitle(*item, QString(), sourceFont);
        // With no channel named in front of it, the age needs no separator, so this drops the
        // leading dot the base constructor added.
        date = ui::AttributedString(item->publishedTimeText());
    }
}

} // namespace ferrolin
