// The one gateway through which the app reports usage to the product-analytics service.
//
// It tells the analytics client who the member is (alias once per installation, identify
// with five traits), puts "iOS:" before every event name and hands each event to the client
// from the global queue, so a tracking call never waits. Events carry exactly the properties
// their caller built; the member's traits go only with the identify call.
//
// The shared wrapper reads the member from the shared session cache (another process or a
// test may install a `MemberSource` in its place). Whenever the member changes (sign-in,
// program switch, sign-out, migration) the session cache calls
// ensureUserIdentifiedForTracking(), which identifies synchronously, so every event tracked
// after it goes out under the new member.
//
// Also the app-wide vocabulary of event names, property keys and values.
#pragma once

#include "Lib/AnalyticsMember.h"
#include "Lib/Trackable.h"
#include "Lib/Tracker.h"

#include <QMap>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace sdk {
class AnalyticsClient;
}

namespace ferrolin {

class ZRAnalytics : public Tracker {
public:
    using MemberSource = std::function<AnalyticsMember()>;

    /// The process's wrapper over the analytics client's shared instance; created, and the
    /// member identified, on first use; never released.
    static const std::shared_ptr<ZRAnalytics>& shared();
    /// Where the shared wrapper reads the member in place of the shared session cache.
    static void setMemberSource(MemberSource source);

    /// A wrapper over `client` that reads the member from `memberSource`; identifies at once.
    ZRAnalytics(std::shared_ptr<sdk::AnalyticsClient> client, MemberSource memberSource);

    /// Aliases the member's id once per installation, then identifies the member (or nobody)
    /// with the five traits. Runs on the calling thread.
    virtual void ensureUserIdentifiedForTracking();
    /// Sends `event`, with {"context": context} when there is a context.
    virtual void track(const QString& event, const std::optional<QString>& context);
    /// Sends `event` with `otherProperties` and "context" = `context` in place of theirs.
    virtual void track(const QString& event, const std::optional<QString>& context,
                       const std::optional<QMap<QString, QString>>& otherProperties);
    void trackRequest(const QString& event, const QString& method, const QString& path,
                      const QDateTime& startedAt, int statusCode) override;
    /// Sends the `target`'s `event` with the target's properties, through the shared wrapper.
    template <typename T>
    requires std::derived_from<T, Trackable<typename T::Event>>
    static void track(const typename T::Event& event, const T& target) {
        shared()->track(event.name(), target.trackingProperties(event));
    }
    /// Sends `event` with no properties.
    virtual void track(const QString& event);
    void track(const QString& event, const QJsonObject& properties) override;
    /// Sends each of `events` (a name and its properties) from one task of the global queue: a
    /// screen that reports a thousand at once hands them over in one go, not one by one.
    void trackAll(std::vector<std::pair<QString, QJsonObject>> events);

    /// The five traits of `member`, "" for each value it lacks.
    static QJsonObject analyticsTraits(const AnalyticsMember& member);
    /// `path` without its query, its last segment ":number" when that segment holds a digit.
    static QString cleanPath(const QString& path);

    const QString aliasFlagKey = QStringLiteral("ZRAnalyticsAliasSent");
    const QString prefix = QStringLiteral("iOS:");
    const QString propertyAdvocateID = QStringLiteral("advocate_id");
    const QString propertyProgramID = QStringLiteral("program_id");
    const QString propertyProgramName = QStringLiteral("program_title");
    const QString propertyBrandID = QStringLiteral("brand_id");
    const QString propertyBrandName = QStringLiteral("brand_name");
    const QString propertyProgramMembershipID = QStringLiteral("program_membership_id");
    const QString propertyType = QStringLiteral("type");

    // App, session and feed loading.
    static constexpr const char* AppLaunched = "AppLaunch:load";
    static constexpr const char* AppToBackground = "AppToBackground:load";
    static constexpr const char* AppToForeGround = "AppToForeground:load";
    static constexpr const char* AppUpdate = "Update:success";
    static constexpr const char* AppInstall = "Install:success";
    static constexpr const char* AdvocateLogout = "UserLogOut:success";
    static constexpr const char* FeedLoadFailed = "APIFeedFetch:fail";
    // Push permission.
    static constexpr const char* NotificationsRegisteredFailed =
        "PushNotificationiOSPromptGranted:fail";
    static constexpr const char* PushNotificationCustomModalLoad =
        "PushNotificationCustomModal:load";
    static constexpr const char* PushNotificationCustomModalButtonOKTap =
        "PushNotificationCustomButtonOK:tap";
    static constexpr const char* PushNotificationCustomModalButtonLaterTap =
        "PushNotificationCustomButtonLater:tap";
    // Tabs and empty feeds.
    static constexpr const char* HomeTabLoad = "HomeTab:load";
    static constexpr const char* ChannelTabLoad = "ChannelTab:load";
    static constexpr const char* ExploreTabLoad = "ExploreTab:load";
    static constexpr const char* HomeFeedEmptyLoad = "HomeFeedEmpty:load";
    static constexpr const char* ChannelFeedEmptyLoad = "ChannelFeedEmpty:load";
    static constexpr const char* BookmarksFeedEmptyLoad = "BookmarksFeedEmpty:load";
    static constexpr const char* PostsFeedEmptyLoad = "RecentActivityFeedEmpty:load";
    // Content cards and reactions.
    static constexpr const char* ContentCardTap = "ContentCard:tap";
    static constexpr const char* ContentCardView = "ContentCard:view";
    static constexpr const char* ContentCardRead = "ContentCard:read";
    static constexpr const char* ContentCardShowMore = "ContentCard:showmore";
    static constexpr const char* ContentCardShowLess = "ContentCard:showless";
    static constexpr const char* ContentCardMenuTap = "ContentCard:Menu:tap";
    static constexpr const char* ContentCardMenuChannelTap = "ContentCard:Menu:Channel:tap";
    static constexpr const char* ContentCardLikesSeeall = "ContentCard:Likes:seeall";
    static constexpr const char* ContentCardLikesProfileTap = "ContentCard:Likes:Profile:tap";
    static constexpr const char* ContentCardAvatarTap = "ContentCard:Avatar:tap";
    static constexpr const char* ContentVideoError = "ContentVideo:error";
    static constexpr const char* LikeReactionTap = "Reaction:tap";
    static constexpr const char* CommentTap = "Comment:tap";
    static constexpr const char* BookMarkTap = "Bookmark:tap";
    static constexpr const char* UnbookmarkTap = "Unbookmark:tap";
    static constexpr const char* LikesProfileTap = "Likes:Profile:tap";
    // Channels.
    static constexpr const char* ChannelTap = "Channel:tap";
    static constexpr const char* ChannelFollow = "Channel:follow";
    static constexpr const char* ChannelUnfollow = "Channel:unfollow";
    static constexpr const char* ExploreChannelTap = "ExploreChannel:tap";
    static constexpr const char* ExploreChannelFollow = "ExploreChannel:follow";
    static constexpr const char* ExploreChannelUnfollow = "ExploreChannel:unfollow";
    static constexpr const char* ChannelCardView = "ChannelCard:view";
    static constexpr const char* ChannelCardChannelTap = "ChannelCard:Channel:tap";
    static constexpr const char* ChannelCardFollow = "ChannelCard:follow";
    static constexpr const char* ChannelCardUnfollow = "ChannelCard:unfollow";
    static constexpr const char* ChannelCarouselView = "ChannelCarousel:view";
    static constexpr const char* ChannelCarouselChannelTap = "ChannelCarousel:Channel:tap";
    static constexpr const char* ChannelCarouselFollow = "ChannelCarousel:follow";
    static constexpr const char* ChannelCarouselUnfollow = "ChannelCarousel:unfollow";
    // Sharing.
    static constexpr const char* ShareButtonTap = "ShareButton:tap";
    static constexpr const char* ShareButtonSuccess = "ShareButton:success";
    static constexpr const char* ShareButtonCancel = "ShareButton:cancel";
    static constexpr const char* ShareButtonError = "ShareButton:error";
    static constexpr const char* WebViewShareButtonTap = "WebViewShareButton:tap";
    static constexpr const char* WebViewShareButtonSuccess = "WebViewShareButton:success";
    static constexpr const char* WebViewShareButtonCancel = "WebViewShareButton:cancel";
    static constexpr const char* WebViewShareButtonError = "WebViewShareButton:error";
    static constexpr const char* HomePreviouslySharedButtonTap = "HomePreviouslySharedButton:tap";
    static constexpr const char* ChannelPreviouslySharedButtonTap =
        "ChannelPreviouslySharedButton:tap";
    // Submission.
    static constexpr const char* SubmitAddPhotoTap = "Submit:AddPhoto:tap";
    static constexpr const char* SubmitAddLinkTap = "Submit:AddLink:tap";
    static constexpr const char* SubmitAddLinkAddLinkTap = "Submit:AddLink:AddLink:tap";
    static constexpr const char* SubmitAddLinkCancelTap = "Submit:AddLink:Cancel:tap";
    static constexpr const char* SubmitAddLinkError = "Submit:AddLink:error";
    static constexpr const char* SubmitDescriptionTap = "Submit:Description:tap";
    static constexpr const char* SubmitImageRemoveTap = "Submit:Image:Remove:tap";
    // Web access.
    static constexpr const char* AccessUrlLoadError = "Access:UrlLoad:error";

    // The login flow, and the push pre-prompt with its four contexts.
    static constexpr const char* LandingDisplay = "landing_display";
    static constexpr const char* ProgramChoice = "program_choice";
    static constexpr const char* SigninOpen = "signin_open";
    static constexpr const char* SigninDisplay = "signin_display";
    static constexpr const char* SigninSuccess = "signin_success";
    static constexpr const char* SigninFail = "signin_fail";
    static constexpr const char* SigninJoinNow = "signin_joinnow";
    static constexpr const char* RegisterOpen = "register_open";
    static constexpr const char* RegisterDisplay = "register_display";
    static constexpr const char* RegisterSubmit = "register_submit";
    static constexpr const char* RegisterSuccess = "register_success";
    static constexpr const char* ForgotDisplay = "forgot_display";
    static constexpr const char* ForgotSuccess = "forgot_success";
    static constexpr const char* ResetDisplay = "reset_display";
    static constexpr const char* ResetSuccess = "reset_success";
    static constexpr const char* ConfirmSuccess = "confirm_success";
    static constexpr const char* AuthenticationCustomReg = "custom_reg";
    static constexpr const char* InvalidEmail = "invalid_email";
    static constexpr const char* AppPush = "app_push";
    static constexpr const char* PushDisplay = "display";
    static constexpr const char* PushOK = "ok";
    static constexpr const char* PushLater = "later";
    static constexpr const char* PushFail = "fail";

    // Property keys.
    static constexpr const char* PropertyLocation = "location";
    static constexpr const char* PropertyStatusCode = "status_code";
    static constexpr const char* PropertyErrorType = "error_type";
    static constexpr const char* PropertyContext = "context";
    static constexpr const char* PropertyProfileId = "profile_id";
    static constexpr const char* PropertyChannelID = "content_channel_id";
    static constexpr const char* PropertyChannelName = "content_channel_name";
    static constexpr const char* PropertyPosition = "position";
    static constexpr const char* PropertyContentID = "content_id";
    static constexpr const char* PropertyFeedItemID = "feed_item_id";
    static constexpr const char* PropertyAlreadyViewed = "already_viewed";
    static constexpr const char* PropertyDeeplinkToken = "tok";
    static constexpr const char* PropertyDestination = "destination";
    static constexpr const char* PropertyError = "error";
    static constexpr const char* PropertyErrorDomain = "error_domain";
    static constexpr const char* PropertyFeedItemsCount = "feed_items_count";
    static constexpr const char* PropertyChannel = "channel";
    static constexpr const char* PropertyTrackableURL = "trackable_url";
    static constexpr const char* PropertyProgramTitle = "program_title";
    static constexpr const char* PropertyReactionCount = "reaction_count";
    static constexpr const char* PropertyReactionType = "reaction_type";
    static constexpr const char* PropertyElapsed = "elapsed";
    static constexpr const char* PropertyURL = "url";
    static constexpr const char* PropertyUserInfo = "user_info";
    static constexpr const char* PropertyNetworkStatus = "network_status";
    static constexpr const char* PropertyNotificationType = "notification_type";
    static constexpr const char* PropertyNotificationID = "notification_id";
    static constexpr const char* PropertyAutoplay = "auto_play";

    // Values of "location", and reasons.
    static constexpr const char* LocationChannelExplore = "channel_explore";
    static constexpr const char* LocationChannel = "channel";
    static constexpr const char* LocationExplore = "explore";
    static constexpr const char* LocationSubmit = "submit";
    static constexpr const char* LocationPosts = "recent_activity";
    static constexpr const char* LocationHome = "personalized_feed";
    static constexpr const char* LocationBookmarks = "bookmarks";
    static constexpr const char* LocationDeepLinkPush = "push_deeplink";
    static constexpr const char* LocationDeepLinkEmail = "email_deeplink";
    static constexpr const char* LocationWebView = "web_view";
    static constexpr const char* LocationLikes = "likes";
    static constexpr const char* ReasonAppToForeground = "app_to_foreground";
    static constexpr const char* ReasonEmptyTap = "empty_tap";
    static constexpr const char* ReasonPullToRefresh = "pull_to_refresh";
    static constexpr const char* ReasonUnspecified = "unspecified";

private:
    std::shared_ptr<sdk::AnalyticsClient> analyticsClient_;
    MemberSource memberSource_;
};

} // namespace ferrolin
