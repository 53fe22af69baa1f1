// The stored record of one content channel, with its position in the last stored channel
// list and the items of its feed.
//
// Screens never read it directly: they take a Channel value built from it.
#pragma once

#include "Models/ChannelDecodable.h"
#include "Models/RecordObject.h"

#include "platform/objectdb/Database.h"
#include "platform/objectdb/List.h"
#include "platform/objectdb/NotificationToken.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class ChannelObject : public RecordObject {
public:
    static constexpr const char* typeName = "ChannelObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged record with every field at its default.
    ChannelObject();
    /// A new unmanaged record of a decoded channel at position `index` of its list; the banner
    /// URL is kept as its absolute text, and the item list starts empty.
    ChannelObject(const ChannelDecodable& channel, qint64 index);
    /// Wraps a stored or unmanaged record of this type.
    explicit ChannelObject(objectdb::Object object);

    qint64 id() const { return object_.integerValue(u"id"_qs); }
    void setId(qint64 id) { object_.setValue(u"id"_qs, id); }
    qint64 index() const { return object_.integerValue(u"index"_qs); }
    void setIndex(qint64 index) { object_.setValue(u"index"_qs, index); }
    QString name() const { return object_.stringValue(u"name"_qs); }
    void setName(const QString& name) { object_.setValue(u"name"_qs, name); }
    QString channelDescription() const { return object_.stringValue(u"channelDescription"_qs); }
    void setChannelDescription(const QString& text) {
        object_.setValue(u"channelDescription"_qs, text);
    }
    std::optional<QString> backgroundImagePath() const;
    void setBackgroundImagePath(const std::optional<QString>& path);
    std::optional<QDateTime> lastPublishedAt() const;
    void setLastPublishedAt(const std::optional<QDateTime>& date);
    qint64 followerCount() const { return object_.integerValue(u"followerCount"_qs); }
    void setFollowerCount(qint64 count) { object_.setValue(u"followerCount"_qs, count); }
    bool following() const { return object_.boolValue(u"following"_qs); }
    void setFollowing(bool following) { object_.setValue(u"following"_qs, following); }
    bool isDefault() const { return object_.boolValue(u"default"_qs); }
    void setDefault(bool isDefault) { object_.setValue(u"default"_qs, isDefault); }
    /// The channel's feed items (FeedItemObject records), in display order.
    objectdb::List items() const { return object_.list(u"items"_qs); }

    /// The default store opened for a lookup, or null when it cannot be opened: the console
    /// then gets a line saying so, with the reason.
    static std::shared_ptr<objectdb::Database> openDefaultStore();
    /// The stored channel with `id` in `store`, or, without one, in the default store opened
    /// for the call (openDefaultStore). Nothing when there is none or the default store cannot
    /// be opened.
    static std::optional<ChannelObject>
    channelObject(qint64 id, const std::shared_ptr<objectdb::Database>& store = nullptr);
    /// Watches the stored channel with `id` in the default store: `changed` runs after each
    /// change of its properties, never for its deletion or a failed read. Nothing when there is
    /// no such channel or the store cannot be opened (a console line). The token ends the watch.
    static std::optional<objectdb::NotificationToken> observeChanges(qint64 id,
                                                                     std::function<void()> changed);
};

} // namespace ferrolin
