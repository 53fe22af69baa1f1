/*
 * Works in two stages: it settles whose profile is shown from the session, then asks the services
 * for the sections and hands each answer to the view as a model. loadData is the way in. It goes
 * no further until settleMember has filled member_, which the private load methods dereference, so
 * they must run only after that. On the own profile the requests start side by side; for another
 * member, the profile's answer starts those for channels and activity. Answers look at view_ when
 * they arrive, so a view cleared in the meantime gets nothing.
 */
#include "Controllers/Profile/ProfileController.h"

#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Profile/ProfileView.h"
#include "Controllers/Profile/ProfileViewModel.h"
#include "Extensions/BoundToContext.h"
#include "Lib/SessionCache.h"
#include "Models/BookmarkFeedSource.h"
#include "Models/StringlyTypedId.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/ActivityShortListViewModel.h"
#include "Views/BookmarkShortListViewModel.h"
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"
#include "Views/Carousel/FollowChannelCarouselViewModel.h"
#include "Views/Carousel/FollowChannelExploreCarouselCellViewModel.h"
#include "Views/Profile/Following/FollowingCarouselViewModel.h"

namespace ferrolin {
// An absent list gives a null model, which the screen handles as a failed load. A list that yields
// no cards still gives a carousel model, only with no cells in it.
std::shared_ptr<const FollowingCarouselViewModel>
ProfileController::followingCarouselModel(const std::optional<ProfileAPI::FollowedChannels>& items,
                                          bool isPersonal) {
    if (!items)
        return nullptr;
    // Collected under the base type because channel cards and the explore card are different
    // classes.
    std::vector<std::shared_ptr<CarouselCellViewModel>> cells;
    for (auto& cell : FollowChannelCarouselCellViewModel::make(*items))
        cells.push_back(std::move(cell));
    // Two channel cards give three cells with the explore card last; no channel cards leave the
    // list empty, so the explore card never stands alone.
    if (!cells.empty())
        cells.push_back(std::make_shared<FollowChannelExploreCarouselCellViewModel>());
    return std::make_shared<FollowingCarouselViewModel>(
        std::make_shared<FollowChannelCarouselViewModel>(std::move(cells), nullptr), isPersonal);
}

ProfileController::ProfileController(std::optional<qint64> userId, Services services,
                                     SessionCache& session)
    : requestedUserId_(userId), services_(std::move(services)), session_(session) {
    // The result is ignored on purpose: when the session has no profile yet, member_ stays empty
    // and loadData tries again.
    settleMember();
}

// Returns whether member_ is filled. Once filled it is kept for the controller's lifetime, so
// later changes of the session's profile or membership do not alter isPersonal, isGuest or the
// feed sources.
bool ProfileController::settleMember() {
    if (member_)
        return true;
    const std::optional<ProfileModel>& own = session_.profile();
    // The own profile needs the signed-in member's id; another member's profile needs it only
    // to tell whether it is the own one after all, so both wait until a profile is stored.
    if (!own)
        return false;
    // With the signed-in id 7, no requested id and a requested 7 both give 7 and count as
    // personal; a requested 9 does not.
    const qint64 userId = requestedUserId_.value_or(own->userId);
    const bool isPersonal = userId == own->userId;
    const std::optional<ProgramMembership>& membership = session_.programMembership();
    // A missing membership counts as not active, so the own profile is then a guest's. Another
    // member's profile is never marked as a guest's, whatever the session says.
    const bool active = membership && membership->status == UserStatus::active;
    member_ = Member{
        userId, isPersonal, isPersonal && !active,
        std::make_shared<BookmarkFeedSource>(BookmarkSorting::shortList, userId,
                                             session_.program()),
        std::make_shared<FeedSource>(FeedType::posts, std::nullopt, userId, session_.program())};
    return true;
}

std::optional<qint64> ProfileController::userId() const {
    return member_ ? std::optional(member_->userId) : std::nullopt;
}

std::shared_ptr<const FeedSource> ProfileController::bookmarksFeedSource() const {
    return member_ ? member_->bookmarks : nullptr;
}

std::shared_ptr<const FeedSource> ProfileController::activitiesFeedSource() const {
    return member_ ? member_->activities : nullptr;
}

// Each call sends the requests again, and nothing here cancels earlier ones, so a section can be
// delivered more than once and the view must accept that.
void ProfileController::loadData() {
    if (!settleMember())
        return;
    loadProfile();
    // For another member the chain goes on in loadProfile's answer, because only the loaded
    // profile tells whether it is private.
    if (!member_->isPersonal)
        return;
    loadBookmarks();
    if (member_->isGuest)
        return;
    loadFollowingChannels();
    loadActivities();
}

// The answer may use member_ without a check, since it is never emptied once settled.
void ProfileController::loadProfile() {
    if (!services_.profiles)
        return;
    services_.profiles->getProfile(
        member_->userId, boundTo(this, [this](const std::optional<ProfileModel>& profile,
                                              const std::optional<ZRAPIError>& error) {
            if (!profile) {
                if (view_)
                    view_->didLoadProfile(nullptr, error);
                return;
            }
            // Stored before the view hears of it, so a handler that reads profileModel() already
            // finds this profile. For another member it also rearranges the sections before the
            // header is filled.
            setProfileModel(*profile);
            // The own profile is left out because loadData has already asked for its channels and
            // activity; without this test they would be requested twice.
            if (!profile->privateProfile && !member_->isPersonal) {
                loadFollowingChannels();
                loadActivities();
            }
            if (view_)
                view_->didLoadProfile(
                    std::make_shared<UserInformationViewModel>(&*profile, member_->isPersonal,
                                                               !member_->isPersonal, false),
                    std::nullopt);
        }));
}

// The profile is kept even without a view. On the own profile the screen's view model stays as it
// is.
void ProfileController::setProfileModel(const ProfileModel& profile) {
    profileModel_ = profile;
    // Another member's sections follow the loaded profile (a private one shows the notice).
    if (member_->isPersonal || !view_)
        return;
    view_->setViewModel(std::make_shared<ProfileViewModel>(
        std::make_shared<UserInformationViewModel>(&profile, false, false, false)));
}

// Leaves the view alone: the screen updates its own header after an edit. While the member is not
// settled, isPersonal() is false and the session keeps its profile.
void ProfileController::profileWasSaved(const ProfileModel& profile) {
    profileModel_ = profile;
    if (isPersonal())
        session_.setProfile(profile);
}

void ProfileController::loadFollowingChannels() {
    if (!services_.profiles)
        return;
    const bool isPersonal = member_->isPersonal;
    services_.profiles->getFollowingChannels(
        member_->userId,
        boundTo(this, [this, isPersonal](const std::optional<ProfileAPI::FollowedChannels>& items,
                                         const std::optional<ZRAPIError>& error) {
            // Failures come through here too: absent items become a null model and travel with the
            // error.
            if (view_)
                view_->didLoadFollowingChannels(followingCarouselModel(items, isPersonal), error);
        }));
}

void ProfileController::loadBookmarks() {
    loadShortList(member_->bookmarks, [](ProfileView& view, auto model) {
        view.didLoadBookmarks(std::move(model), std::nullopt);
    });
}

void ProfileController::loadActivities() {
    loadShortList(member_->activities, [](ProfileView& view, auto model) {
        view.didLoadActivities(std::move(model), std::nullopt);
    });
}

// The shared path of both lists: `deliver` picks the view's method, and the source's type picks
// the row and list classes. The source must not be null, as its type is read before the request.
void ProfileController::loadShortList(const std::shared_ptr<const FeedSource>& source,
                                      ShortListDelivery deliver) {
    if (!services_.feeds)
        return;
    // The factory answers on its own queue; the rows hold fonts and images, so they are made
    // on the main thread.
    const FeedType type = source->type;
    services_.feeds->fetch(
        source, shortListItemCount,
        boundTo(this, [this, type, deliver](bool, const ZRFeedAPIFactory::Result& result) {
            if (!view_)
                return;
            deliver(*view_, shortListModel(result.body, type, member_->isPersonal));
        }));
}

// Null means that the answer was unusable; an object with no content items gives a list with no
// rows instead.
std::shared_ptr<const ShortListViewModel>
ProfileController::shortListModel(const std::optional<QJsonValue>& body, FeedType type,
                                  bool isPersonal) {
    if (!body || !body->isObject())
        return nullptr;
    ContentShortListItems rows;
    for (const std::shared_ptr<ZRFeedItem>& item : ZRFeedItem::items(body->toObject())) {
        auto content = std::dynamic_pointer_cast<ZRFeedContentItem>(item);
        // Other kinds of feed item are skipped, so a page of four items with one of another kind
        // gives three rows.
        if (!content)
            continue;
        rows.push_back(type == FeedType::posts
                           ? std::make_shared<ActivityShortListItemViewModel>(std::move(content))
                           : std::make_shared<ContentShortListItemViewModel>(std::move(content)));
    }
    if (type == FeedType::posts)
        return std::make_shared<ActivityShortListViewModel>(std::move(rows), isPersonal);
    return std::make_shared<BookmarkShortListViewModel>(std::move(rows), isPersonal);
}

void ProfileController::toggleFollow(const std::shared_ptr<ZRFeedCallToActionItem>& item,
                                     bool follow, ChannelFollowing::EventOnSuccess event) {
    if (!item)
        return;
    // The subject goes into the request's path: only a plain decimal id is sent.
    const std::optional<qint64> channelId = StringlyTypedId::parse(item->subjectId);
    // An id that does not parse is reported like a failed request, so the view can reset the
    // tapped button.
    if (!channelId) {
        if (view_)
            view_->didUpdateFollowing(std::nullopt, item, std::nullopt);
        return;
    }
    ChannelFollowing(services_.channels, services_.tracker)
        .setFollowing(QString::number(*channelId), follow, std::move(event),
                      boundTo(this, [this, item, follow](const std::optional<ZRAPIError>& error) {
                          // An accepted unfollow is passed on as false and a refused request as
                          // none, so the view must test for presence and not for truth.
                          if (view_)
                              view_->didUpdateFollowing(
                                  error ? std::nullopt : std::optional(follow), item, std::nullopt);
                      }));
}

} // namespace ferrolin
