/*
 * Builds the display values of a content card from its item and answers the tool bar's questions
 * about it. `make` chooses the subclass, whose construction runs the constructor here; that
 * settles the viewed state first, because both text colours depend on it, then the texts, source,
 * date, tag and picture flag. The signed-in program comes from the shared session cache, once for
 * the viewed state and source name, but again at each call for the comment button and tag colour.
 * A program change therefore reaches the latter at once and the former only through a new model.
 */
#include "Views/FeedContentCardViewModel.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/ImageZR.h"
#include "Extensions/StringZR.h"
#include "Extensions/ZRUtilities.h"
#include "Lib/SessionCache.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/ImageContentCardViewModel.h"
#include "Views/LandscapeContentCardViewModel.h"
#include "Views/MessageContentCardViewModel.h"
#include "Views/PortraitContentCardViewModel.h"
#include "Views/VideoContentCardViewModel.h"

namespace ferrolin {
namespace {

constexpr double titleLineHeight = 20;
// Shared by the date and the source line, which sit in one row, so that their letter spacing
// matches.
constexpr double textKern = -0.2;
constexpr double viewModelSmallTextSize = 11;
constexpr double lockOffset = 1.0;

// Falls back to the image as it is when tinting yields nothing, so a highlighted button still has
// an icon.
ui::Image tintedOrPlain(const ui::Image& image, const ui::Color& color) {
    return ImageZR::tinted(image, color).value_or(image);
}

} // namespace

// `item` must not be null, since it is dereferenced at once; `make` checks this before it
// constructs a model.
FeedContentCardViewModel::FeedContentCardViewModel(std::shared_ptr<ZRFeedContentItem> item)
    : item_(std::move(item)) {
    const ZRFeedContentItem& content = *item_;
    viewed_ = content.showsViewedState(SessionCache::sharedInstance().program());

    // Trimming comes before the empty test, so a title of spaces counts as missing. With the title
    // "  " and the description " Hello ", `title_` becomes "Hello" and `description_` stays empty,
    // which keeps the text from appearing twice.
    const QString titleText = StringZR::trimWhiteSpaceNewline(content.title);
    const QString descriptionText = StringZR::trimWhiteSpaceNewline(content.itemDescription);
    if (titleText.isEmpty()) {
        // The description takes the title's place, so that the card still leads with a title.
        title_ = StringZR::lineHeightAttributedString(descriptionText, titleLineHeight);
    } else {
        title_ = StringZR::lineHeightAttributedString(titleText, titleLineHeight);
        description_ = ui::AttributedString(descriptionText);
    }
    // Viewed items fade: the title goes from full black to 0.5 and the description from 0.8 to
    // 0.5, so both end up equally faint.
    titleColor_ = viewed_ ? ui::Color::black().withAlpha(0.5) : ui::Color::black();
    descriptionColor_ = ui::Color::black().withAlpha(viewed_ ? 0.5 : 0.8);

    source_ = attributedSource(content, ui::Font::system(viewModelSmallTextSize));
    // A submitted item takes its avatar's address even when that is empty; it does not fall back
    // to the item's own source image.
    if (content.isSubmitted() && content.sourceAvatar)
        sourceImageUrl_ = content.sourceAvatar->url;
    else
        sourceImageUrl_ = content.sourceImageUrl;
    // The avatar's own colour fills the circle only when the avatar has no picture address. With a
    // picture, or with no avatar at all, the background is white.
    sourceBackgroundColor_ = !content.sourceAvatar || content.sourceAvatar->url
                                 ? ui::Color::whiteColor()
                                 : content.sourceAvatar->color;

    // The dot comes first and alone carries the bold font; the time text after it gets just the
    // kern.
    date_ = ZRUtilities::dotAttributedString(ui::Font::boldSystem(viewModelSmallTextSize));
    ui::TextAttributes kerned;
    kerned.kern = textKern;
    date_.append(content.publishedTimeText(), kerned);

    // The row's presence follows the buttons, not the text: a first button without a text still
    // gives a row, with an empty label.
    hasContentTagLabel_ = content.hasButtons();
    contentTagLabel_ = content.firstButtonText().value_or(QString());
    hasImage_ = content.backgroundImageUrl.has_value();
}

std::shared_ptr<FeedContentCardViewModel>
FeedContentCardViewModel::make(const std::shared_ptr<ZRFeedItem>& item) {
    // The cast gives null for a null item as well as for one of another type, so callers may pass
    // either.
    auto content = std::dynamic_pointer_cast<ZRFeedContentItem>(item);
    if (!content)
        return nullptr;
    // An item that names no class leaves this empty, which equals none of the strings below and so
    // ends in null, as an unknown name does. A new form needs its own branch here.
    const std::optional<QString> modelClass = content->contentViewModelClass();
    if (modelClass == u"PortraitContentCardViewModel"_qs)
        return std::make_shared<PortraitContentCardViewModel>(content);
    if (modelClass == u"LandscapeContentCardViewModel"_qs)
        return std::make_shared<LandscapeContentCardViewModel>(content);
    if (modelClass == u"VideoContentCardViewModel"_qs)
        return std::make_shared<VideoContentCardViewModel>(content);
    if (modelClass == u"ImageContentCardViewModel"_qs)
        return std::make_shared<ImageContentCardViewModel>(content);
    if (modelClass == u"MessageContentCardViewModel"_qs)
        return std::make_shared<MessageContentCardViewModel>(content);
    return nullptr;
}

ui::AttributedString FeedContentCardViewModel::attributedTitle(const ZRFeedContentItem& item,
                                                               const QString& text,
                                                               const ui::Font& font) {
    ui::AttributedString result;
    // For an unshareable item, "News" becomes the lock image, a space and "News"; the kern covers
    // the text but not the space before it.
    if (!item.canShare) {
        const ui::Image lock = ui::Image::named(u"small_lock"_qs);
        result.append(ZRUtilities::attributedStringWithImage(lock, lock.size(), font, lockOffset));
        result.append(u" "_qs);
    }
    ui::TextAttributes kerned;
    kerned.kern = textKern;
    result.append(text, kerned);
    return result;
}

ui::AttributedString FeedContentCardViewModel::attributedSource(const ZRFeedContentItem& item,
                                                                const ui::Font& font) {
    return attributedTitle(item, item.sourceDisplayName(SessionCache::sharedInstance().program()),
                           font);
}

QString FeedContentCardViewModel::likesCountText(const ZRFeedContentItem& item) {
    // Zero likes give an empty string, so no "0" stands beside the heart.
    const qint64 count = item.likesCount();
    return count == 0 ? QString() : QString::number(count);
}

bool FeedContentCardViewModel::isShareHidden() const {
    return !item_->canShare;
}

ui::Color FeedContentCardViewModel::shareTintColor() const {
    if (item_->canShare && !item_->sharedToSocialNetworks.isEmpty())
        return ColorPalette::sharedBlue;
    return iconTintColor();
}

// The share icons take the tint of their button: blue once the item was shared to a network.
ui::Image FeedContentCardViewModel::shareImage() const {
    return ImageZR::templateNamed(u"share_icon"_qs);
}

ui::Image FeedContentCardViewModel::shareHighlightedImage() const {
    return ImageZR::templateNamed(u"share_icon_highlited"_qs);
}

QString FeedContentCardViewModel::likesCountText() const {
    return likesCountText(*item_);
}

ui::Image FeedContentCardViewModel::likeImage() const {
    return ui::Image::named(item_->liked ? u"heart-icon-full"_qs : u"heart-icon-empty"_qs);
}

ui::Image FeedContentCardViewModel::likeHighlightedImage() const {
    // Tints whichever heart `likeImage` returns, so the pressed icon keeps the shape of the
    // current state: red when liked, black otherwise.
    const ui::Color tint = item_->liked ? ui::Color::rgb255(255, 0, 0) : ui::Color::black();
    return tintedOrPlain(likeImage(), tint.withAlpha(highlightAlpha));
}

ui::Image FeedContentCardViewModel::bookmarkImage() const {
    return ui::Image::named(item_->isBookmarked ? u"bookmarked"_qs : u"bookmark"_qs);
}

ui::Image FeedContentCardViewModel::bookmarkHighlightedImage() const {
    return tintedOrPlain(bookmarkImage(), ui::Color::black().withAlpha(highlightAlpha));
}

ui::Color FeedContentCardViewModel::iconTintColor() const {
    return ui::Color::black();
}

ui::Image FeedContentCardViewModel::commentImage() const {
    return ui::Image::named(u"comments"_qs);
}

std::optional<QString> FeedContentCardViewModel::commentsCountText() const {
    // An unknown count gives no value, while a known count of zero gives "0", unlike the likes.
    if (!item_->commentsCount)
        return std::nullopt;
    return QString::number(*item_->commentsCount);
}

bool FeedContentCardViewModel::isCommentHidden() const {
    // The button needs both a commentable item and a comments address for the current program;
    // lacking either hides it.
    return !(item_->commentable && item_->commentsURL(SessionCache::sharedInstance().program()));
}

bool FeedContentCardViewModel::isHudVisible() const {
    return item_->isPublished() && item_->type != ZRFeedItemType::welcome_video;
}

int FeedContentCardViewModel::contentTagHeight() const {
    // The same 35 as `FeedContentCard::Constants::contentTagHeight`; change both together.
    return hasContentTagLabel_ ? 35 : 0;
}

ui::Color FeedContentCardViewModel::contentTagColor() const {
    const std::optional<Program> program = SessionCache::sharedInstance().program();
    // Without a program the palette receives no colour and decides the result itself.
    return ColorPalette::programSecondaryColor(program ? program->secondaryColor : std::nullopt);
}

std::optional<QUrl> FeedContentCardViewModel::imageUrl() const {
    return item_->backgroundImageUrl;
}

} // namespace ferrolin
