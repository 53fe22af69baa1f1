// The card model of one content element: what feed cards, tool bars, detail screens and the
// share builder read when they show or act on a piece of content.
//
// Built from the element's "attributes" dictionary. Reading never fails: every member that is
// missing or of another type takes the default its field names. Five fields may change after
// construction (the member's flags, reaction counts and shares), and every holder of the
// shared model sees the change.
#pragma once

#include "Models/AvatarModel.h"
#include "Models/CompactText.h"
#include "Models/Program.h"
#include "Models/ZRButtonModel.h"
#include "Models/ZRFeedItem.h"
#include "platform/ui/AttributedString.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include <map>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRFeedContentItem : public ZRFeedItem {
public:
    explicit ZRFeedContentItem(const QJsonObject& json);

    /// The kinds whose items are never marked viewed: content_message.
    static const std::vector<ZRFeedItemType>& typesNotMarkedViewed();

    // Settable.
    bool liked = false;
    bool isBookmarked = false;
    /// Counts by reaction name ("likes"); a count may be null.
    std::map<QString, std::optional<qint64>> reactionCounts;
    QStringList sharedToSocialNetworks;
    bool viewed = false;

    // Fixed at construction.
    std::optional<QUrl> backgroundImageUrl;
    bool canShare = false;
    QStringList contentChannelIDs;
    QString contentHost;
    std::optional<QUrl> contentUrl;
    /// Kept compact: it may be hundreds of thousands of characters long.
    CompactText itemDescription;
    QString defaultHashtag;
    bool isFeatured = false;
    std::optional<QString> internalContent;
    std::optional<QUrl> internalContentUrl;
    std::optional<QUrl> externalContentUrl;
    QString prepopulatedText;
    /// 1970-01-01 00:00:00 UTC when missing or not in the service's date format.
    QDateTime publishedAt;
    std::optional<QUrl> shareableImageUrl;
    std::optional<QUrl> sourceImageUrl;
    QString sourceName;
    /// "submitted" marks a member's submission.
    QString sourceType;
    std::optional<QUrl> sourceUrl;
    /// Kept compact, as `itemDescription`.
    CompactText title;
    QDateTime updatedAt;
    /// One dictionary per channel, naming it by "id" (an integer) and "name".
    std::vector<QJsonObject> contentChannels;
    std::vector<ZRButtonModel> buttons;
    /// "landscape" unless the element says otherwise; "portrait" and "square" are tested.
    QString orientation;
    qint64 feedItemId = -1;
    std::optional<AvatarModel> sourceAvatar;
    std::optional<qint64> submitterID;
    bool commentable = false;
    std::optional<qint64> commentsCount;
    /// "published" and "archived" are tested.
    QString publicationState;

    /// The "likes" count; 0 when it is absent or null.
    qint64 likesCount() const;
    /// How long ago the item was published, for published items; else empty.
    QString publishedTimeText(const QDateTime& now = QDateTime::currentDateTimeUtc()) const;
    /// The channel names, each linked to "zr://" and its id, separated by ", ", in 14-point
    /// system type with 26-point lines. Entries without a text "name" and an integer "id" are
    /// left out, separator included.
    ui::AttributedString channelsAttributedText() const;
    std::optional<QString> firstButtonText() const;
    bool hasButtons() const { return !buttons.empty(); }
    bool isPortrait() const { return orientation == u"portrait"_qs; }
    bool isSquare() const { return orientation == u"square"_qs; }
    /// `sourceName`, else the current program's name, else empty.
    QString sourceDisplayName(const std::optional<Program>& currentProgram) const;
    /// Viewed, in a program that shows the viewed state.
    bool showsViewedState(const std::optional<Program>& currentProgram) const;
    bool isPublished() const { return publicationState == u"published"_qs; }
    bool isSubmitted() const { return sourceType == u"submitted"_qs; }
    bool isArchived() const { return publicationState == u"archived"_qs; }
    std::optional<QUrl> commentsURL(const std::optional<Program>& currentProgram) const {
        return commentsURL(Id, currentProgram);
    }

    /// The comments page of item `id` under the current program's comments root.
    static std::optional<QUrl> commentsURL(qint64 id, const std::optional<Program>& currentProgram);

    /// The same element with the same values of what a card shows: id, update time, like count,
    /// liked, viewed, bookmarked and publication state.
    bool isEqual(const ZRFeedItem& other) const override;
};

} // namespace ferrolin
