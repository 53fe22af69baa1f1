// The card model of a call-to-action element: it asks the member to act on a subject (in this
// version, to follow a channel) with a title, a description, a background image, the
// subject's follower count and the service's buttons.
//
// An element without a text "subject_id", a text "subtype" or a "buttons" list of objects is
// no item; every other member falls back to empty or absent.
#pragma once

#include "Models/ZRButtonModel.h"
#include "Models/ZRFeedItem.h"

#include <QDateTime>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRFeedCallToActionItem : public ZRFeedItem {
public:
    enum class Subtype {
        channel_follow,
        undefined,
    };
    /// The service's text of `subtype` ("" for `undefined`).
    static QString rawValue(Subtype subtype);
    /// The subtype whose text is exactly `raw`, or nothing.
    static std::optional<Subtype> subtypeFromRawValue(const QString& raw);

    /// The item of an element's attributes, or null when a required member is missing.
    static std::shared_ptr<ZRFeedCallToActionItem> fromJSON(const QJsonObject& json);

    /// The follower label of a channel: "" below 1, else the count and the capitalized
    /// catalog word ("1 Follower", "2 Followers").
    static QString followersText(qint64 count);

    /// For `channel_follow`, the channel's id as decimal text.
    QString subjectId;
    Subtype subType = Subtype::undefined;
    std::optional<QString> endpoint;
    std::optional<QString> method;
    std::optional<QUrl> imageUrl;
    QString title;
    QString descriptionText;
    /// Always set: 1970-01-01 00:00:00 UTC when missing or not in the service's date format.
    std::optional<QDateTime> publishedAt;
    std::vector<ZRButtonModel> buttons;
    /// 0 unless sent as a JSON number.
    qint64 followersCount = 0;

private:
    explicit ZRFeedCallToActionItem(const QJsonObject& json);
};

} // namespace ferrolin
