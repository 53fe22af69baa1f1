// The logic behind the profile screen, for the member's own profile and for another member's:
// loads the profile, the recent bookmarks and activity (through the feed factory, from the page
// it answers with) and the followed channels, turns each answer into the section's model and
// hands it to the screen; follows and unfollows channels of the carousel.
//
// Whose profile it is gets settled once: at creation when the session holds the signed-in
// profile, else at the first load that finds one. Until then a load asks for nothing and the
// sections stay loading. Another member's channels and activity are asked for only once the
// profile has arrived and is not private; bookmarks only on the own profile, and a guest's own
// profile has no channels or activity.
//
// Main thread only. Every answer is bound to the controller: once it is gone, nothing is
// delivered. The screen it reports to is not owned; the screen clears it when it goes.
#pragma once

#include "API/ProfileAPI.h"
#include "Controllers/Channel/ChannelFollowing.h"
#include "Models/FeedSource.h"
#include "Models/ProfileModel.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class ContentChannelsAPI;
class FollowingCarouselViewModel;
class ProfileView;
class SessionCache;
class ShortListViewModel;
class Tracker;
class ZRFeedAPIFactory;
class ZRFeedCallToActionItem;

class ProfileController : public QObject {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<ProfileAPI> profiles;
        std::shared_ptr<ZRFeedAPIFactory> feeds;
        ContentChannelsAPI* channels = nullptr;
        std::shared_ptr<Tracker> tracker;
    };
    /// Asked for per short list; the lists show three and use the fourth to offer "See All".
    static constexpr unsigned shortListItemCount = 4;

    /// The profile of `userId`, or of the signed-in member without one.
    ProfileController(std::optional<qint64> userId, Services services, SessionCache& session);

    ProfileView* view() const { return view_; }
    void setView(ProfileView* view) { view_ = view; }

    /// Whose profile is shown; none until that is settled.
    std::optional<qint64> userId() const;
    bool isPersonal() const { return member_ && member_->isPersonal; }
    bool isGuest() const { return member_ && member_->isGuest; }
    const std::optional<ProfileModel>& profileModel() const { return profileModel_; }
    std::shared_ptr<const FeedSource> bookmarksFeedSource() const;
    std::shared_ptr<const FeedSource> activitiesFeedSource() const;

    /// Asks for everything the profile shows again.
    void loadData();
    /// The member's own profile as the service stored it after an edit: it replaces the shown
    /// one and the session's, so the next edit starts from it.
    void profileWasSaved(const ProfileModel& profile);
    /// Follows (or unfollows) the item's channel; `event` goes out only once the service has
    /// accepted the change. The screen hears the outcome through didUpdateFollowing.
    void toggleFollow(const std::shared_ptr<ZRFeedCallToActionItem>& item, bool follow,
                      ChannelFollowing::EventOnSuccess event);

    /// The list model of a short-list page (rows of its content items); none for an answer
    /// that is no JSON object.
    static std::shared_ptr<const ShortListViewModel>
    shortListModel(const std::optional<QJsonValue>& body, FeedType type, bool isPersonal);
    /// The carousel of the followed channels' cards whose channels are stored, then the card
    /// that leads to more (only after at least one channel); none without cards.
    static std::shared_ptr<const FollowingCarouselViewModel>
    followingCarouselModel(const std::optional<ProfileAPI::FollowedChannels>& items,
                           bool isPersonal);

private:
    struct Member {
        qint64 userId;
        bool isPersonal;
        bool isGuest;
        std::shared_ptr<const FeedSource> bookmarks;
        std::shared_ptr<const FeedSource> activities;
    };

    bool settleMember();
    void loadProfile();
    void loadFollowingChannels();
    void loadBookmarks();
    void loadActivities();
    using ShortListDelivery =
        std::function<void(ProfileView&, std::shared_ptr<const ShortListViewModel>)>;
    void loadShortList(const std::shared_ptr<const FeedSource>& source, ShortListDelivery deliver);
    void setProfileModel(const ProfileModel& profile);

    std::optional<qint64> requestedUserId_;
    Services services_;
    SessionCache& session_;
    ProfileView* view_ = nullptr;
    std::optional<Member> member_;
    std::optional<ProfileModel> profileModel_;
};

} // namespace ferrolin
