/*
 * Makes card models from two sources, a service response and a stored feed record, and names the
 * classes that show them. Both sources meet in the envelope reader, which picks the model class by
 * the "type" text and then stamps the kind on the finished item. For a stored record, the member's
 * saved state is laid over the content item afterwards. The naming methods go by that kind, so
 * they give useful answers only once the factory has set it.
 */
#include "Models/ZRFeedItem.h"

#include "Models/FeedItemObject.h"
#include "Models/JSONMapping.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedCarouselItem.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedMessageItem.h"
#include "Models/ZRFeedOnboardingItem.h"
#include "Models/ZRFeedQuestionItem.h"
#include "Models/ZRFeedVideoItem.h"
#include "platform/foundation/Console.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace ferrolin {

namespace {

// Sets the kind of a built item, and the fixed id of the kinds that have one.
std::shared_ptr<ZRFeedItem> ofKind(std::shared_ptr<ZRFeedItem> item, ZRFeedItemType kind) {
    // Kinds with required members can fail to build, and their null has to pass through here
    // before the item is dereferenced.
    if (!item)
        return nullptr;
    item->type = kind;
    // The base constructor has already read any "id" in the attributes; for these two kinds the
    // fixed id replaces it.
    if (kind == ZRFeedItemType::onboarding)
        item->Id = ZRFeedItem::onboardingId;
    else if (kind == ZRFeedItemType::welcome_video)
        item->Id = ZRFeedItem::welcomeVideoId;
    return item;
}

std::shared_ptr<ZRFeedItem> itemOfKind(const QString& type, const QJsonObject& attributes) {
    using Kind = ZRFeedItemType;
    // Some types share a model class: "content" and "content_image" both build a
    // ZRFeedContentItem, and the two video types a ZRFeedVideoItem. The kind passed along is what
    // tells them apart later, so a new type needs its own kind here and its own case in
    // cardClass().
    if (type == u"content"_qs)
        return ofKind(std::make_shared<ZRFeedContentItem>(attributes), Kind::content);
    if (type == u"content_image"_qs)
        return ofKind(std::make_shared<ZRFeedContentItem>(attributes), Kind::content_image);
    if (type == u"question"_qs)
        return ofKind(std::make_shared<ZRFeedQuestionItem>(attributes), Kind::question);
    if (type == u"onboarding"_qs)
        return ofKind(std::make_shared<ZRFeedOnboardingItem>(attributes), Kind::onboarding);
    if (type == u"welcome_video"_qs)
        return ofKind(std::make_shared<ZRFeedVideoItem>(attributes), Kind::welcome_video);
    if (type == u"content_video"_qs)
        return ofKind(std::make_shared<ZRFeedVideoItem>(attributes), Kind::content_video);
    if (type == u"content_message"_qs)
        return ofKind(ZRFeedMessageItem::fromJSON(attributes), Kind::content_message);
    if (type == u"cta"_qs)
        return ofKind(ZRFeedCallToActionItem::fromJSON(attributes), Kind::cta);
    if (type == u"carousel"_qs)
        return ofKind(ZRFeedCarouselItem::fromJSON(attributes), Kind::carousel);
    // An unknown type is not an error: items() leaves the element out and the rest of the list
    // still loads.
    return nullptr;
}

bool isPortraitContent(const ZRFeedItem& item) {
    // The cast gives null for an item that is not content, which then counts as not portrait.
    const auto* content = dynamic_cast<const ZRFeedContentItem*>(&item);
    return content && content->orientation == u"portrait"_qs;
}

} // namespace

ZRFeedItem::ZRFeedItem(const QJsonObject& json) {
    // The number form is tried first, then the text form, so 17 and "17" both give 17. If neither
    // can be read, `Id` keeps its initial -1.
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
    return itemOfKind(*type, *attributes);
}

QJsonArray ZRFeedItem::elements(const QJsonObject& json) {
    // Presence decides even when the value is unusable: with "feed" set to null and a filled
    // "contents" list, "feed" is chosen, and toArray() turns the null into an empty array.
    const QString key = json.contains(u"feed"_qs)       ? u"feed"_qs
                        : json.contains(u"contents"_qs) ? u"contents"_qs
                                                        : u"submissions"_qs;
    return json.value(key).toArray();
}

std::vector<std::shared_ptr<ZRFeedItem>> ZRFeedItem::items(const QJsonObject& json) {
    std::vector<std::shared_ptr<ZRFeedItem>> result;
    for (const QJsonValue& element : elements(json)) {
        if (!element.isObject())
            continue;
        if (std::shared_ptr<ZRFeedItem> built = item(element.toObject()))
            result.push_back(std::move(built));
    }
    return result;
}

std::shared_ptr<ZRFeedItem> ZRFeedItem::item(const FeedItemObject& object) {
    // The JSON, the flags and the like count used below all come from this one value.
    const FeedItemObject::Contents stored = object.contents();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored.json, &error);
    // A parse failure is printed to the console and gives null, so one unreadable record does not
    // stop the caller with an exception.
    if (error.error != QJsonParseError::NoError) {
        foundation::Console::printLine(error.errorString());
        return nullptr;
    }
    if (!document.isObject())
        return nullptr;
    std::shared_ptr<ZRFeedItem> built = item(document.object());
    // The cast accepts classes derived from the content item, such as messages, and gives null
    // both for other kinds and for an item that was not built.
    if (auto* content = dynamic_cast<ZRFeedContentItem*>(built.get())) {
        // This must follow the build, because the constructor fills the same fields from the JSON
        // and the stored values have to win.
        content->liked = stored.liked;
        content->viewed = stored.viewed;
        content->isBookmarked = stored.bookmarked;
        // Replaces the whole map rather than one entry: counts of {"likes": 3, "wow": 2} in the
        // JSON with 5 stored likes become {"likes": 5}.
        content->reactionCounts = {{u"likes"_qs, stored.likesCount}};
        content->sharedToSocialNetworks = object.sharedSocialNetworks().toStringList();
    }
    return built;
}

QString ZRFeedItem::cardClass() const {
    // The switch has no default, so a compiler can warn when a new kind lacks a case.
    switch (type) {
    case ZRFeedItemType::content:
        return isPortraitContent(*this) ? u"PortraitContentCard"_qs : u"LandscapeContentCard"_qs;
    case ZRFeedItemType::question:
        return u"ZRFeedQuestionCard"_qs;
    case ZRFeedItemType::onboarding:
        return u"ZRFeedOnboardingCard"_qs;
    case ZRFeedItemType::welcome_video:
        return u"ZRFeedVideoCard"_qs;
    case ZRFeedItemType::content_video: {
        const auto* video = dynamic_cast<const ZRFeedVideoItem*>(this);
        // An item of this kind that is not a video model falls back to the general video card.
        return video && video->isNativeVideo() ? u"NativeVideoContentCard"_qs
                                               : u"VideoContentCard"_qs;
    }
    case ZRFeedItemType::carousel:
        return u"CarouselPromotedFeedCard"_qs;
    case ZRFeedItemType::content_image:
        return u"ImageContentCard"_qs;
    case ZRFeedItemType::content_message:
        return u"MessageContentCard"_qs;
    case ZRFeedItemType::cta:
        return u"CallToActionCard"_qs;
    case ZRFeedItemType::empty_state:
        return u"ZRFeedEmptyCard"_qs;
    }
    // Reached only if `type` holds a value outside the enumerators above.
    return u"ZRFeedEmptyCard"_qs;
}

std::optional<QString> ZRFeedItem::contentViewModelClass() const {
    switch (type) {
    case ZRFeedItemType::content:
        return isPortraitContent(*this) ? u"PortraitContentCardViewModel"_qs
                                        : u"LandscapeContentCardViewModel"_qs;
    case ZRFeedItemType::content_video:
        return u"VideoContentCardViewModel"_qs;
    case ZRFeedItemType::content_image:
        return u"ImageContentCardViewModel"_qs;
    case ZRFeedItemType::content_message:
        return u"MessageContentCardViewModel"_qs;
    // The remaining kinds have no content view model, and callers must expect the empty result.
    // Unlike cardClass(), this method does not set native videos apart.
    default:
        return std::nullopt;
    }
}

bool ZRFeedItem::isEqual(const ZRFeedItem& other) const {
    return Id == other.Id && type == other.type;
}

} // namespace ferrolin
