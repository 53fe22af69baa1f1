// A content channel as every screen sees it: a plain value built from the stored record.
//
// It has no identity beyond its fields and is copied freely.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>
#include <unordered_map>
#include <vector>

namespace ferrolin {

class ChannelObject;

struct Channel {
    qint64 id = 0;
    /// The position in the program's channel list as last stored.
    qint64 index = 0;
    QString name;
    QString description;
    std::optional<QUrl> backgroundImage;
    std::optional<QDateTime> lastPublishedAt;
    /// Whether the member follows the channel.
    bool following = false;
    /// Whether it is the program's default channel.
    bool isDefault = false;
    qint64 followerCount = 0;

    Channel() = default;
    Channel(qint64 id, qint64 index, const QString& name, const QString& description,
            const std::optional<QUrl>& backgroundImage,
            const std::optional<QDateTime>& lastPublishedAt, bool following, bool isDefault,
            qint64 followerCount);
    /// The channel of a stored record, its fields read at once; a banner path that is no valid
    /// URL gives no image.
    explicit Channel(const ChannelObject& object);

    /// The stored channel with `id` in the default store, or nothing (also when the store cannot
    /// be opened).
    static std::optional<Channel> channel(qint64 id);
    /// The stored channels with `ids` in the default store, by id, read together: one lookup
    /// and one read of each distinct channel, however often the list names it. Ids of no
    /// stored channel are left out; nothing when the store cannot be opened.
    static std::unordered_map<qint64, Channel> channels(const std::vector<qint64>& ids);
    /// The first stored channel flagged default, in the store's own order, or nothing.
    static std::optional<Channel> defaultChannel();

    /// The decimal text of `id`, the form in which a channel id is handed on; never absent.
    std::optional<QString> stringId() const { return QString::number(id); }
};

} // namespace ferrolin
