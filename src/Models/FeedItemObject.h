// The stored record of one feed element: its id, the member's flags on it and the element's
// own JSON, from which the card model is built again.
//
// Item records are shared: one record may stand in the item lists of several feeds
// (FeedSourceObject) and channels (ChannelObject) at once; `feedSources()` and `channels()`
// give the records that list it. An item that no list holds any more is deleted by the
// writes that store pages and channel lists.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/ItemWithJsonSource.h"
#include "Models/RecordObject.h"

#include "platform/objectdb/Results.h"
#include "platform/objectdb/StringList.h"

#include <QByteArray>
#include <QStringList>

#include <concepts>
#include <stdexcept>

namespace ferrolin {

/// A decoded feed element that tells its id, itself or through its payload (`item`).
template <typename Item>
concept IdentifiedFeedItem = requires(const Item& element) {
    { element.id() } -> std::convertible_to<qint64>;
}
|| requires(const Item& element) {
    { element.item->id() } -> std::convertible_to<qint64>;
};

class FeedItemObject : public RecordObject {
public:
    static constexpr const char* typeName = "FeedItemObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged record with every field at its default.
    FeedItemObject();
    /// A new unmanaged record of one page element: its id and its own JSON; flags unset.
    FeedItemObject(qint64 id, const QByteArray& json);
    /// A new unmanaged record of one decoded page element: its id and its own JSON and, for the
    /// content kinds, the member's flags, the like count and the networks shared to as the page
    /// tells them. Other kinds keep every flag unset.
    explicit FeedItemObject(const ItemWithJsonSource<AnyFeedItemDecodable>& element);
    template <IdentifiedFeedItem Item>
    explicit FeedItemObject(const ItemWithJsonSource<Item>& item)
        : FeedItemObject(idOf(item.decodable), item.json) {}
    /// Wraps a stored or unmanaged record of this type.
    explicit FeedItemObject(objectdb::Object object);

    qint64 id() const { return object_.integerValue(u"id"_qs); }
    void setId(qint64 id) { object_.setValue(u"id"_qs, id); }
    bool viewed() const { return object_.boolValue(u"viewed"_qs); }
    void setViewed(bool viewed) { object_.setValue(u"viewed"_qs, viewed); }
    bool liked() const { return object_.boolValue(u"liked"_qs); }
    void setLiked(bool liked) { object_.setValue(u"liked"_qs, liked); }
    bool bookmarked() const { return object_.boolValue(u"bookmarked"_qs); }
    void setBookmarked(bool bookmarked) { object_.setValue(u"bookmarked"_qs, bookmarked); }
    bool shared() const { return object_.boolValue(u"shared"_qs); }
    void setShared(bool shared) { object_.setValue(u"shared"_qs, shared); }
    qint64 likesCount() const { return object_.integerValue(u"likesCount"_qs); }
    void setLikesCount(qint64 count) { object_.setValue(u"likesCount"_qs, count); }
    QByteArray json() const { return object_.dataValue(u"json"_qs); }
    void setJson(const QByteArray& json) { object_.setValue(u"json"_qs, json); }
    /// The element's JSON and the member's flags on it, read together.
    struct Contents {
        QByteArray json;
        bool viewed = false;
        bool liked = false;
        bool bookmarked = false;
        qint64 likesCount = 0;
    };
    /// What a card is built from, read with one statement rather than one per field.
    Contents contents() const;
    /// The social networks the member shared the item to, each once.
    objectdb::StringList sharedSocialNetworks() const {
        return object_.stringList(u"sharedSocialNetworks"_qs);
    }

    /// The channels whose item list holds this record.
    objectdb::Results channels() const { return object_.linkingObjects(u"channels"_qs); }
    /// The feeds whose item list holds this record.
    objectdb::Results feedSources() const { return object_.linkingObjects(u"feedSources"_qs); }

    /// Deletes the item records of `store` that no feed and no channel lists; needs an open
    /// write transaction. Only the items that writes took out of a list since the last
    /// clean-up are looked at (the store remembers them, and checks an older file whole once
    /// when it opens it), so the cost follows the page, not the store.
    static void deleteUnlisted(objectdb::Database& store);

private:
    template <IdentifiedFeedItem Item> static qint64 idOf(const Item& element) {
        if constexpr (requires { element.id(); }) {
            return element.id();
        } else {
            if (!element.item)
                throw std::invalid_argument("a feed element without a payload has no id");
            return element.item->id();
        }
    }
};

} // namespace ferrolin
