/*
 * Lays feed cards out in a window by hand, without a table. A card page makes its items from JSON
 * fixtures with some attributes replaced, or takes them from a seeded home page, then creates a
 * card for each and places it under the one before. Pictures go into the image cache under the
 * address the item names, before a card gets that item. A card's height is taken only after its
 * item is set, because it depends on the content. The channel pages also fill a store of their own
 * first, and one of them shows a carousel view directly instead of cards.
 */
#include "FeedCardPages.h"
#include "FeedScreenPages.h"

#include "BuildPaths.h"
#include "Extensions/ColorPalette.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedItem.h"
#include "Models/ZRFeedQuestionItem.h"
#include "Models/ZRQuestionModel.h"
#include "Views/CallToActionCard.h"
#include "Views/Carousel/CarouselView.h"
#include "Views/Carousel/FollowChannelCarouselCell.h"
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"
#include "Views/Carousel/FollowChannelCarouselViewModel.h"
#include "Views/Carousel/FollowChannelExploreCarouselCell.h"
#include "Views/Carousel/FollowChannelExploreCarouselCellViewModel.h"
#include "Views/CarouselPromotedFeedCard.h"
#include "Views/ImageContentCard.h"
#include "Views/LandscapeContentCard.h"
#include "Views/MessageContentCard.h"
#include "Views/NativeVideoContentCard.h"
#include "Views/PortraitContentCard.h"
#include "Views/QuestionAnswer.h"
#include "Views/VideoContentCard.h"
#include "Views/ZRFeedOnboardingCard.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRFeedVideoCard.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageManager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

namespace screens::feedcardpages {

namespace {

using Changes = std::initializer_list<std::pair<QString, QJsonValue>>;

/// The item of fixture `name` with some of its attributes replaced (an undefined value
/// removes one).
std::shared_ptr<ferrolin::ZRFeedItem> fixtureItem(const QString& name, Changes changes) {
    QFile file(QString::fromUtf8(buildpaths::fixturesDir) + u"/items/"_qs + name);
    file.open(QIODevice::ReadOnly);
    QJsonObject envelope = QJsonDocument::fromJson(file.readAll()).object();
    // The attributes sit one level down, and QJsonObject hands out copies, so a change here
    // reaches the envelope only when the object is inserted again below.
    QJsonObject attributes = envelope.value(u"attributes"_qs).toObject();
    // An initializer list only refers to its pairs, which live until the calling expression ends.
    // It is read here at once and must not be kept for later.
    for (const auto& [key, value] : changes) {
        // Undefined and null differ: undefined drops the key, as the pages without a picture need,
        // while null or an empty string stays in as a value.
        if (value.isUndefined())
            attributes.remove(key);
        else
            attributes.insert(key, value);
    }
    envelope.insert(u"attributes"_qs, attributes);
    // Typed as the base class; the helpers below cast it to the kind their fixture holds.
    return ferrolin::ZRFeedItem::item(envelope);
}

/// The content fixture `file`, published three hours ago, with some of its attributes replaced.
std::shared_ptr<ferrolin::ZRFeedItem> contentItem(Changes changes,
                                                  const QString& file = u"content.json"_qs) {
    // `file` must hold a content item: for another kind the cast gives null, and the next line
    // needs an object to write to.
    auto item = std::dynamic_pointer_cast<ferrolin::ZRFeedContentItem>(fixtureItem(file, changes));
    // Reckoned back from now by 3 * 3600 = 10800 seconds, so the item is three hours old whenever
    // the page is drawn; a fixed date would age with each run.
    item->publishedAt = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
    return item;
}

// Returns the derived type because the question page sets its answers through the item's
// `question`.
std::shared_ptr<ferrolin::ZRFeedQuestionItem> questionItem(Changes changes) {
    return std::dynamic_pointer_cast<ferrolin::ZRFeedQuestionItem>(
        fixtureItem(u"question.json"_qs, changes));
}

/// A picture in the image cache under `url`, so that the card shows it at once.
void cachePicture(const QString& url, const QColor& from, const QColor& to) {
    // The gradient runs from corner to corner, and 750 is twice the card width of 375 used on
    // these pages.
    const ui::Image picture = ui::Image::drawn(QSizeF(750, 500), [&](QPainter& painter) {
        QLinearGradient gradient(0, 0, 750, 500);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(QRectF(0, 0, 750, 500), gradient);
    });
    auto manager = webimage::ImageManager::shared();
    // The key is made from the address, so an item has to carry the same text in
    // background_image_url to be given this picture.
    manager->imageCache()->store(webimage::ImageManager::cacheKey(QUrl(url)), picture, {});
}

/// A white-on-grey feed background under the cards.
void addFeedBackground(ui::Window& window) {
    // Called before the cards are added, since later subviews lie above earlier ones.
    auto* background = new ui::View(QRectF(QPointF(), window.bounds().size()));
    background->setBackgroundColor(ferrolin::ColorPalette::feedSpacer);
    window.addSubview(background);
}

/// Cards of `items` one under the other from the window's top, as a feed lays them out.
void stackCards(ui::Window& window, const std::vector<std::shared_ptr<ferrolin::ZRFeedItem>>& items,
                const std::vector<std::optional<bool>>& expanded = {}) {
    addFeedBackground(window);
    double top = 0;
    for (size_t index = 0; index < items.size(); ++index) {
        auto* card = new ferrolin::LandscapeContentCard(ui::TableViewCell::Style::Default,
                                                        u"LandscapeContentCard"_qs);
        window.addSubview(card);
        card->setItem(items[index]);
        // `expanded` goes with `items` by index and may be shorter: a card past its end gets
        // nullopt. With {nullopt, true} the second card is opened and a third would have no state
        // set.
        card->setExpanded(index < expanded.size() ? expanded[index] : std::nullopt);
        // Asked for after the item and the expanded state are set, and at the same 375 as the
        // frame's width. `top` then grows by the result, so the cards touch: heights of 200 and
        // 150 would put a third card at 350.
        const double height = card->fittingHeight(375);
        card->setFrame(QRectF(0, top, 375, height));
        top += height;
    }
    window.layoutIfNeeded();
}

} // namespace

void landscapeCards(ui::Window& window) {
    // Both pictures are drawn at 750 by 500; the words in their addresses have no effect on their
    // shape. The cards differ in their attributes: the second has no buttons, cannot be shared and
    // is a draft.
    const QString wide = u"https://cdn.example.com/screens/wide.jpg"_qs;
    const QString square = u"https://cdn.example.com/screens/square.jpg"_qs;
    cachePicture(wide, QColor(52, 120, 190), QColor(120, 200, 170));
    cachePicture(square, QColor(230, 140, 60), QColor(200, 60, 90));
    stackCards(window,
               {contentItem({{u"orientation"_qs, u"landscape"_qs},
                             {u"background_image_url"_qs, wide},
                             {u"description"_qs, u"Quarterly results are out: revenue grew in "
                                                 u"every region."_qs}}),
                contentItem({{u"orientation"_qs, u"landscape"_qs},
                             {u"background_image_url"_qs, square},
                             {u"buttons"_qs, QJsonArray()},
                             {u"can_share"_qs, false},
                             {u"publication_state"_qs, u"draft"_qs},
                             {u"title"_qs, u"A draft without tag or tool bar"_qs}})});
}

void squareCard(ui::Window& window) {
    const QString square = u"https://cdn.example.com/screens/square.jpg"_qs;
    cachePicture(square, QColor(230, 140, 60), QColor(200, 60, 90));
    // Only the orientation attribute says square, as the cached picture has the same size as the
    // landscape ones.
    stackCards(window, {contentItem({{u"orientation"_qs, u"square"_qs},
                                     {u"background_image_url"_qs, square},
                                     {u"title"_qs, u"A square picture"_qs}})});
}

void landscapeCardsWithoutPicture(ui::Window& window) {
    const QString longText = u"The new office opens on Monday. Parking is in the east lot, "
                             u"badges are at the front desk, and the canteen serves breakfast "
                             u"from eight. Bring your laptop: the network is set up for you, "
                             u"and the printers follow on Wednesday."_qs;
    // The last argument goes by position: the first card gets no state and the second is opened.
    // Both carry the same long text, so the two states can be compared.
    stackCards(window,
               {contentItem({{u"orientation"_qs, u"landscape"_qs},
                             {u"background_image_url"_qs, QJsonValue::Undefined},
                             {u"title"_qs, u"Moving day"_qs},
                             {u"description"_qs, longText}}),
                contentItem({{u"orientation"_qs, u"landscape"_qs},
                             {u"background_image_url"_qs, QJsonValue::Undefined},
                             {u"buttons"_qs, QJsonArray()},
                             {u"title"_qs, u"Moving day, opened"_qs},
                             {u"description"_qs, longText}})},
               {std::nullopt, true});
}

void questionCards(ui::Window& window) {
    addFeedBackground(window);
    const auto required = questionItem({{u"question_type"_qs, u"text_answer"_qs},
                                        {u"question_text"_qs, u"Which team are you in?"_qs},
                                        {u"help_text"_qs, u"Your team's name"_qs}});
    // Keeps the fixture's own question type and text; only `required` is changed.
    const auto choice = questionItem({{u"required"_qs, false}});
    // An answer belongs to the question model and not to the attributes replaced above, so it is
    // set once the item exists. Text goes in as it is, while the date below is first turned into a
    // response by dateResponse.
    choice->question->userResponse = u"Lisbon"_qs;
    const auto date = questionItem({{u"question_type"_qs, u"date_picker"_qs},
                                    {u"question_text"_qs, u"When did you join?"_qs},
                                    {u"help_text"_qs, QString()},
                                    {u"required"_qs, false}});
    date->question->userResponse = ferrolin::QuestionAnswer::dateResponse(QDate(2019, 3, 7));
    double top = 0;
    // Laid out here instead of by stackCards, which builds landscape content cards only.
    for (const auto& item : {required, choice, date}) {
        auto* card = new ferrolin::ZRFeedQuestionCard(ui::TableViewCell::Style::Default,
                                                      u"ZRFeedQuestionCard"_qs);
        window.addSubview(card);
        card->setItem(item);
        // Compares pointers, so only the first card is asked to save. This comes after setItem,
        // which gives it the question, and before the height is taken, so that the message is
        // counted in it.
        if (item == required)
            card->saveButtonPressed(); // no answer yet: the required message
        const double height = card->fittingHeight(375);
        card->setFrame(QRectF(0, top, 375, height));
        top += height;
    }
    window.layoutIfNeeded();
}

namespace {

/// The card that shows an item of `cardClass`; null for the kinds not built here.
ferrolin::FeedCard* makeCard(const QString& cardClass) {
    // Names are matched exactly, and the same text is passed on to the card's constructor. A new
    // kind of card needs its own branch here before addCard can show it.
    const auto style = ui::TableViewCell::Style::Default;
    if (cardClass == u"PortraitContentCard"_qs)
        return new ferrolin::PortraitContentCard(style, cardClass);
    if (cardClass == u"LandscapeContentCard"_qs)
        return new ferrolin::LandscapeContentCard(style, cardClass);
    if (cardClass == u"ImageContentCard"_qs)
        return new ferrolin::ImageContentCard(style, cardClass);
    if (cardClass == u"VideoContentCard"_qs)
        return new ferrolin::VideoContentCard(style, cardClass);
    if (cardClass == u"ZRFeedQuestionCard"_qs)
        return new ferrolin::ZRFeedQuestionCard(style, cardClass);
    if (cardClass == u"MessageContentCard"_qs)
        return new ferrolin::MessageContentCard(style, cardClass);
    if (cardClass == u"ZRFeedOnboardingCard"_qs)
        return new ferrolin::ZRFeedOnboardingCard(style, cardClass);
    if (cardClass == u"ZRFeedVideoCard"_qs)
        return new ferrolin::ZRFeedVideoCard(style, cardClass);
    if (cardClass == u"NativeVideoContentCard"_qs)
        return new ferrolin::NativeVideoContentCard(style, cardClass);
    if (cardClass == u"CallToActionCard"_qs)
        return new ferrolin::CallToActionCard(style, cardClass);
    if (cardClass == u"CarouselPromotedFeedCard"_qs)
        return new ferrolin::CarouselPromotedFeedCard(style, cardClass);
    // addCard expects a card, so items of other classes have to be kept out before they reach it;
    // seededCards does so with its list of classes.
    return nullptr;
}

/// The card of `item` under `top`, at its height (a promoted card at its fixed one), which it
/// returns.
double addCard(ui::Window& window, const std::shared_ptr<ferrolin::ZRFeedItem>& item, double top) {
    ferrolin::FeedCard* card = makeCard(item->cardClass());
    window.addSubview(card);
    card->setItem(item);
    card->setExpanded(std::nullopt);
    // A promoted card's height is worked out from the item by a static method, while the other
    // cards are measured with their content at the width of the frame.
    const double height = qobject_cast<ferrolin::PromotedFeedCard*>(card)
                              ? ferrolin::PromotedFeedCard::height(*item)
                              : card->fittingHeight(375);
    // No position is kept here: the caller adds the height returned to its own `top` to find the
    // place of the next card.
    card->setFrame(QRectF(0, top, 375, height));
    return height;
}

/// The cards of the test service's first home page whose class is one of `cardClasses`, at
/// most `count`, with the service's pictures in the image cache.
void seededCards(ui::Window& window, const QStringList& cardClasses, int count) {
    addFeedBackground(window);
    // seededPage also caches the pictures the page names, so it runs before a card gets its item.
    const QJsonObject page = screens::feedscreenpages::seededPage(u"home-101-page1.json"_qs);
    double top = 0;
    int shown = 0;
    for (const auto& item : ferrolin::ZRFeedItem::items(page)) {
        // Cards come in the page's order, not in that of `cardClasses`, and `count` limits all
        // classes together: with a count of 2, two question cards ahead of the first image card
        // would fill the page. If fewer items match, fewer cards are shown.
        if (!cardClasses.contains(item->cardClass()) || shown == count)
            continue;
        top += addCard(window, item, top);
        ++shown;
    }
    window.layoutIfNeeded();
}

} // namespace

void seededPortraitCards(ui::Window& window) {
    seededCards(window, {u"PortraitContentCard"_qs}, 3);
}

void seededVideoCard(ui::Window& window) {
    seededCards(window, {u"VideoContentCard"_qs}, 1);
}

void seededImageAndQuestionCards(ui::Window& window) {
    // The 2 covers both classes together; which two cards appear follows from the order of the
    // seeded page.
    seededCards(window, {u"ImageContentCard"_qs, u"ZRFeedQuestionCard"_qs}, 2);
}

void seededMessageAndWelcomeCards(ui::Window& window) {
    seededCards(window, {u"MessageContentCard"_qs, u"ZRFeedVideoCard"_qs}, 2);
}

void seededOnboardingCard(ui::Window& window) {
    seededCards(window, {u"ZRFeedOnboardingCard"_qs}, 1);
}

void nativeVideoCard(ui::Window& window) {
    addFeedBackground(window);
    const QString preview = u"https://cdn.example.com/screens/video.jpg"_qs;
    cachePicture(preview, QColor(30, 60, 90), QColor(200, 120, 60));
    // Starts from content-video.json instead of the default fixture. The `video` value replaces
    // the fixture's whole object, so afterwards it holds just the address and the duration given
    // here.
    auto item =
        contentItem({{u"publication_state"_qs, u"published"_qs},
                     {u"background_image_url"_qs, preview},
                     {u"title"_qs, u"Our new office, a tour"_qs},
                     {u"video"_qs, QJsonObject{{u"url"_qs, u"https://video.example.com/1.mp4"_qs},
                                               {u"duration"_qs, u"03:05"_qs}}}},
                    u"content-video.json"_qs);
    // The card is chosen by the item's own cardClass, so the attributes above have to lead to a
    // class that makeCard knows.
    addCard(window, item, 0);
    window.layoutIfNeeded();
}

namespace {

/// Stores channels 4 (followed), 5 and 9 in a store of the page's own, and caches the
/// channels' picture; returns the picture's address.
QString storeRecommendedChannels() {
    // Static, so the folder lasts until the program ends and both channel pages use the same one.
    static QTemporaryDir container;
    // The order is fixed: the variables are set before the storage is touched, the migration is
    // configured next, and only then are channels stored, so that they land in this folder.
    qputenv("FERROLIN_CONTAINER_DIR", container.path().toUtf8());
    qputenv("FERROLIN_HOME_DIR", container.path().toUtf8());
    ferrolin::Storage().configureMigration();
    std::vector<ferrolin::ChannelDecodable> channels;
    // Each pair is a channel's id and its number of followers.
    for (const auto& [id, followers] : {std::pair{4, 128}, std::pair{5, 1}, std::pair{9, 40}}) {
        ferrolin::ChannelDecodable channel;
        channel.id.intValue = id;
        channel.name = u"Channel "_qs + QString::number(id);
        channel.followerCount = followers;
        // True for channel 4 alone. The following state is kept in the store; the carousel items
        // built below carry the same Follow button for all three channels.
        channel.following = id == 4;
        channels.push_back(channel);
    }
    ferrolin::Storage::shared().storeChannels(channels);
    const QString picture = u"https://cdn.example.com/screens/channel.jpg"_qs;
    cachePicture(picture, QColor(52, 120, 190), QColor(120, 200, 170));
    return picture;
}

/// The carousel items of channels 4, 5 and 9 with a follow button.
QJsonArray recommendedChannelItems(const QString& picture) {
    const QJsonArray follow{
        QJsonObject{{u"button_text"_qs, u"Follow"_qs}, {u"type"_qs, u"submission"_qs}}};
    QJsonArray cards;
    // A card names its channel by subject_id, a string, and has an id of its own, 800 more: the
    // card of channel 5 has id 805 and subject "5". The channel ids repeat those that
    // storeRecommendedChannels stores, so change both together.
    for (const auto& [id, title] : {std::pair{4, u"Follow HR"_qs}, std::pair{5, u"Follow IT"_qs},
                                    std::pair{9, u"Follow Sales"_qs}})
        cards.append(
            QJsonObject{{u"type"_qs, u"cta"_qs},
                        {u"attributes"_qs, QJsonObject{{u"id"_qs, 800 + id},
                                                       {u"subject_id"_qs, QString::number(id)},
                                                       {u"subtype"_qs, u"channel_follow"_qs},
                                                       {u"title"_qs, title},
                                                       {u"background_image_url"_qs, picture},
                                                       {u"buttons"_qs, follow}}}});
    return cards;
}

} // namespace

void channelCards(ui::Window& window) {
    addFeedBackground(window);
    // Comes before any card is made, so the channels and their picture are in place when a card is
    // given its item.
    const QString picture = storeRecommendedChannels();
    auto callToAction = fixtureItem(u"cta.json"_qs, {{u"background_image_url"_qs, picture}});
    // Replaces the fixture's whole list of cards, so the carousel holds only the three channels
    // stored above.
    auto carousel =
        fixtureItem(u"carousel.json"_qs, {{u"cards"_qs, recommendedChannelItems(picture)}});
    // The first card starts at 0, so its height is at once the top of the second.
    const double top = addCard(window, callToAction, 0);
    addCard(window, carousel, top);
    window.layoutIfNeeded();
}

void channelCarousel(ui::Window& window) {
    addFeedBackground(window);
    const QString picture = storeRecommendedChannels();
    std::vector<std::shared_ptr<ferrolin::CarouselCellViewModel>> items;
    // No feed card is involved here: the attributes are taken out of each card's JSON and become
    // view models, which the carousel shows directly.
    for (const QJsonValue card : recommendedChannelItems(picture)) {
        const auto item = ferrolin::ZRFeedCallToActionItem::fromJSON(
            card.toObject().value(u"attributes"_qs).toObject());
        // An item for which no model is made is left out, so the list holds no null.
        if (auto model = ferrolin::FollowChannelCarouselCellViewModel::make(item))
            items.push_back(std::move(model));
    }
    // Added last, after the channels; the scrolling to the end below counts on this to bring it
    // into view.
    items.push_back(std::make_shared<ferrolin::FollowChannelExploreCarouselCellViewModel>());
    // The page keeps the data source alive; it holds no cell delegate.
    static std::shared_ptr<ferrolin::FollowChannelCarouselViewModel> model;
    model = std::make_shared<ferrolin::FollowChannelCarouselViewModel>(std::move(items), nullptr);
    auto* carousel =
        new ferrolin::CarouselView(model, nullptr, ferrolin::CarouselView::defaultLayout());
    // Both cell classes are registered before the first layout, since the list holds both kinds.
    // The identifiers come from the view model's constants, so the two sides agree.
    carousel->registerCell<ferrolin::FollowChannelCarouselCell>(
        QString::fromLatin1(ferrolin::FollowChannelCarouselViewModel::followCellIdentifier));
    carousel->registerCell<ferrolin::FollowChannelExploreCarouselCell>(
        QString::fromLatin1(ferrolin::FollowChannelCarouselViewModel::followExploreCellIdentifier));
    window.addSubview(carousel);
    carousel->setFrame(QRectF(0, 60, 375, 150));
    // Scrolled to its end, so that the explore cell shows beside the channels.
    window.layoutIfNeeded();
    // The content's width is read after the layout above, which places the cells. The offset is
    // that width less the visible one: content 900 wide in a strip of 375 scrolls by 525, which
    // lines up the right edges. The second layout then places the cells for the new offset.
    ui::CollectionView* strip = carousel->collectionView();
    strip->setContentOffset(QPointF(strip->contentSize().width() - strip->bounds().width(), 0),
                            false);
    window.layoutIfNeeded();
}

} // namespace screens::feedcardpages
