// The submit tab's landing events: the tab's selection, the four add buttons, "See All" of a
// post list and the tap on one of the member's posts, each with the landing's "location" where
// it names one.
#pragma once

#include "Lib/TrackableEvent.h"

#include <QJsonObject>

#include <memory>

namespace ferrolin {

class ZRFeedContentItem;

class SubmissionLandingAnalyticsEvent : public TrackableEvent {
public:
    enum class Kind {
        postsShortListItemTap,
        submitTap,
        addPhotoTap,
        addVideoTap,
        addLinkTap,
        addNoteTap,
        seeAllTap,
    };
    /// The landing's one place, also the location of the actions of a post opened from it.
    static constexpr const char* location = "submission";

    explicit SubmissionLandingAnalyticsEvent(Kind kind) : kind(kind) {}
    /// A tap on a post; `position` counts its list's rows from 0.
    static SubmissionLandingAnalyticsEvent postTap(std::shared_ptr<ZRFeedContentItem> item,
                                                   int position);

    QString name() const override;
    QJsonObject properties() const;

    Kind kind;
    std::shared_ptr<ZRFeedContentItem> item;
    int position = 0;
};

} // namespace ferrolin
