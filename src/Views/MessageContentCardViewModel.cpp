/*
 * Prepares the texts, tint and spacing of a message card once, in the constructor, for
 * MessageContentCard::configure() to read.
 */
#include "Views/MessageContentCardViewModel.h"

#include "Extensions/StringZR.h"
#include "Models/ZRFeedMessageItem.h"

namespace ferrolin {

// The item must not be null. One that is not a message item gets a black border.
MessageContentCardViewModel::MessageContentCardViewModel(std::shared_ptr<ZRFeedContentItem> item)
    : LandscapeContentCardViewModel(item) {
    const auto* message = dynamic_cast<const ZRFeedMessageItem*>(item.get());
    borderColor_ = message ? message->borderColor : ui::Color::black();
    const QString title = StringZR::trimWhiteSpaceNewline(item->title);
    const QString description = StringZR::trimWhiteSpaceNewline(item->itemDescription);
    if (!title.isEmpty())
        messageTitle_ = ui::AttributedString(title.toUpper());
    if (!description.isEmpty())
        messageDescription_ = ui::AttributedString(description);
    // The gap is needed only between two texts: a title with a blank description leaves
    // messageDescription_ unset and the offset 0.
    descriptionOffset_ =
        !description.isEmpty() && !title.isEmpty() ? Constants::descriptionOffset : 0;
}

int MessageContentCardViewModel::contentTagHeight() const {
    return hasContentTagLabel() ? Constants::contentTagHeight
                                : Constants::contentTagHeightWithoutTag;
}

} // namespace ferrolin
