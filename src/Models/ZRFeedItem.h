// The base card model of one feed element: its kind and id.
//
// Card models are what the feed screens, cards and detail screens show. They are built
// leniently from the element's JSON (a missing or mistyped member takes a default, an element
// without its required members is no item) and rebuilt on demand from the JSON that each
// stored feed record keeps, so showing a stored feed never needs the network.
//
// The base reads "id" as a JSON integer, else as text holding a decimal integer, else -1. The
// kind starts as `empty_state`; the element factory sets it from the envelope's "type", and
// gives onboarding and welcome-video items the fixed ids their stored records carry. Card
// models are shared by everything that shows or acts on the element, so they are held by
// shared pointers.
#pragma once

#include "Models/ZRFeedItemType.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class FeedItemObject;

class ZRFeedItem {
public:
    /// The fixed ids of the elements that have no id of their own.
    static constexpr qint64 onboardingId = -2;
    static constexpr qint64 welcomeVideoId = -3;

    explicit ZRFeedItem(const QJsonObject& json);
    virtual ~ZRFeedItem() = default;

    /// The card model of one element envelope {"type", "attributes"}, of the class its "type"
    /// names (compared exactly); null for an envelope without "type" text or an "attributes"
    /// dictionary, for an unknown type and when the kind's own reading fails.
    static std::shared_ptr<ZRFeedItem> item(const QJsonObject& json);
    /// The elements of a response's "feed" list, else of its "contents" list, else of its
    /// "submissions" list (chosen by the key's presence alone).
    static QJsonArray elements(const QJsonObject& json);
    /// The items of a response's "feed" list, else of its "contents" list, else of its
    /// "submissions" list (chosen by the key's presence alone), in order, leaving out the
    /// elements that build no item.
    static std::vector<std::shared_ptr<ZRFeedItem>> items(const QJsonObject& json);
    /// The item of a stored record's JSON with the member's stored flags applied to content
    /// items (liked, viewed, bookmarked, the like count as the only reaction count, and the
    /// shared networks); null when the JSON does not parse to an element that builds one.
    static std::shared_ptr<ZRFeedItem> item(const FeedItemObject& object);

    /// The name of the card class (its reuse identifier) that shows the item.
    QString cardClass() const;
    /// The name of the card view-model class of a content-like item; nothing for the others.
    std::optional<QString> contentViewModelClass() const;

    /// Whether `other` is the same element: by default the same id and kind.
    virtual bool isEqual(const ZRFeedItem& other) const;
    /// Takes the answers the member gave on `shown`, the model of the same element that a
    /// card shows, and has not saved yet (a question's), for the questions both ask alike; by
    /// default an item has none.
    virtual void keepAnswersOf(const ZRFeedItem& shown) { (void)shown; }

    ZRFeedItemType type = ZRFeedItemType::empty_state;
    qint64 Id = -1;
};

} // namespace ferrolin
