#include "Models/FeedItemObject.h"

#include "Models/ContentFeedItemDecodable.h"

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& FeedItemObject::schema() {
    // Tracking: the orphan clean-up after a page store looks at the items the store took out
    // of a list, not at every stored item.
    static const objectdb::ObjectSchema schema =
        objectdb::ObjectSchema(
            QString::fromLatin1(typeName),
            {
                Property::integer(u"id"_qs),
                Property::boolean(u"viewed"_qs),
                Property::boolean(u"liked"_qs),
                Property::boolean(u"bookmarked"_qs),
                Property::boolean(u"shared"_qs),
                Property::integer(u"likesCount"_qs),
                Property::data(u"json"_qs),
                Property::stringList(u"sharedSocialNetworks"_qs),
                Property::linkingObjects(u"channels"_qs, u"ChannelObject"_qs, u"items"_qs),
                Property::linkingObjects(u"feedSources"_qs, u"FeedSourceObject"_qs, u"items"_qs),
            },
            u"id"_qs)
            .trackingUnlisted();
    return schema;
}

FeedItemObject::FeedItemObject() : FeedItemObject(objectdb::Object(schema())) {}

FeedItemObject::FeedItemObject(qint64 id, const QByteArray& json) : FeedItemObject() {
    setId(id);
    setJson(json);
}

FeedItemObject::FeedItemObject(const ItemWithJsonSource<AnyFeedItemDecodable>& element)
    : FeedItemObject(idOf(element.decodable), element.json) {
    const auto content =
        std::dynamic_pointer_cast<const ContentFeedItemDecodable>(element.decodable.item);
    if (!content)
        return;
    setViewed(content->viewed);
    setLiked(content->liked);
    setBookmarked(content->bookmarked);
    sharedSocialNetworks().replaceAll(content->sharedToSocialNetworks);
    const auto likes = content->reactionCounts.find(u"likes"_qs);
    if (likes != content->reactionCounts.end() && likes->second)
        setLikesCount(*likes->second);
}

FeedItemObject::FeedItemObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

FeedItemObject::Contents FeedItemObject::contents() const {
    const QHash<QString, QVariant> values = object_.values();
    return Contents{values.value(u"json"_qs).toByteArray(), values.value(u"viewed"_qs).toBool(),
                    values.value(u"liked"_qs).toBool(), values.value(u"bookmarked"_qs).toBool(),
                    values.value(u"likesCount"_qs).toLongLong()};
}

void FeedItemObject::deleteUnlisted(objectdb::Database& store) {
    // Every list that holds items is a channel's or a feed's, so "in no list" is "no channel
    // and no feed source lists it".
    store.deleteUnlisted(QString::fromLatin1(typeName));
}

} // namespace ferrolin
