/*
 * Puts the whole profile screen into a window with no network client behind it, then plays the
 * part of the service by calling the screen's own load callbacks. A page first signs in a member
 * through shared session and storage, because the controller is handed that session when it is
 * built. It then shows the screen, passes in the seeded answers and lets the event queue drain.
 * Leaving out the answers keeps the screen in its loading state.
 */
#include "ProfileScreenPages.h"

#include "FeedScreenPages.h"
#include "SeededOrganisation.h"

#include "API/ProfileAPI.h"
#include "Controllers/Profile/ProfileNavigationController.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Models/ProfileModel.h"
#include "Models/ProgramMembership.h"
#include "Models/ZRFeedCarouselItem.h"
#include "Views/Profile/Following/FollowingCarouselViewModel.h"
#include "Views/Profile/UserInformation/UserInformationViewModel.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

namespace profilescreenpages {

using namespace ferrolin;

// Works on the process-wide session and store, so the values stay set after the page is built.
// Each page here passes its own store name.
void signInAsSeededMember(const QString& storeName) {
    // The store has to be chosen before the channels are written at the end, since they go into
    // whichever store is the shared one at that moment.
    screens::feedscreenpages::useScreensStore(storeName);
    SessionCache& session = SessionCache::sharedInstance();
    session.setSessionId(u"screens"_qs);
    session.setProgram(screens::SeededOrganisation::program(101));
    session.setProgramMembership(
        ProgramMembership::fromJSON(QJsonObject{{u"id"_qs, u"12"_qs},
                                                {u"advocate_id"_qs, u"5"_qs},
                                                {u"current_channel_id"_qs, u"1001"_qs},
                                                {u"program_id"_qs, u"101"_qs},
                                                {u"status"_qs, u"active"_qs}}));
    // Profile 5 is the same member as advocate_id 5 in the membership, and the own-profile page
    // later answers with this same profile.
    session.setProfile(
        ProfileModel::fromJSON(screens::SeededOrganisation::json(u"api/v2/profiles/5.json"_qs)));
    std::vector<ChannelDecodable> channels;
    const char* names[] = {"Northwind News", "Sales", "Engineering", "People & Culture",
                           "Operations"};
    // Index 0 gets id 1001, which is the membership's current_channel_id, and is the only default
    // channel. The ids run up to 1005 and the follower counts are 12, 19, 26, 33 and 40.
    for (int index = 0; index < 5; ++index) {
        ChannelDecodable channel;
        channel.id = StringlyTypedId{1001 + index};
        channel.name = QString::fromLatin1(names[index]);
        channel.followerCount = 12 + 7 * index;
        // Indexes 0, 3 and 4 are followed, 1 and 2 are not, so the store holds channels of both
        // kinds.
        channel.following = index == 0 || index >= 3;
        channel.isDefault = index == 0;
        channels.push_back(channel);
    }
    Storage::shared().storeChannels(channels);
}

namespace {

// Caches the pictures that the answer refers to before returning it, so that views built from it
// can find them without a download.
QJsonObject seeded(const QString& path) {
    QJsonObject json = screens::SeededOrganisation::json(path);
    screens::SeededOrganisation::cachePictures(json);
    return json;
}

/// The profile screen of `userId` (the own one without), in the profile tab's stack, shown
/// with no client: the page hands it the seeded answers itself.
ProfileViewController* showScreen(ui::Window& window, std::optional<qint64> userId) {
    // A missing id means the signed-in member, and the same flag picks the matching view model
    // below.
    const bool own = !userId;
    auto screen = std::make_shared<ProfileViewController>(
        std::make_unique<ProfileController>(userId, ProfileController::Services(),
                                            SessionCache::sharedInstance()),
        ProfileViewModel::make(own));
    // The window holds the navigation controller and with it the screen, so the plain pointer
    // returned here is good only while this root controller stays in place.
    window.setRootViewController(std::make_shared<ProfileNavigationController>(screen));
    window.layoutIfNeeded();
    return screen.get();
}

/// Hands `screen` the seeded answers: the profile, the followed channels and the activity
/// (the own profile's bookmarks too).
void answer(ProfileViewController& screen, const QString& profile, const QString& following,
            const QString& activity) {
    // The seeded profile must parse, because the model is dereferenced without a check from here
    // on.
    const std::optional<ProfileModel> model = ProfileModel::fromJSON(seeded(profile));
    const bool own = screen.controller().isPersonal();
    // Another member's screen gets a view model of the seeded profile in place of the one made in
    // showScreen; the own screen keeps that first one.
    if (!own)
        screen.setViewModel(std::make_shared<ProfileViewModel>(
            std::make_shared<UserInformationViewModel>(&*model, false, false, false)));
    screen.didLoadProfile(std::make_shared<UserInformationViewModel>(&*model, own, !own, false),
                          std::nullopt);
    // A private profile gets no lists. This is why privateProfile can pass empty paths: they are
    // never read.
    if (model->privateProfile)
        return;
    if (own)
        screen.didLoadBookmarks(ProfileController::shortListModel(
                                    QJsonValue(seeded(u"api/v2/feeds/bookmarks-101.json"_qs)),
                                    FeedType::bookmarks, true),
                                std::nullopt);
    // Stays empty when the answer has no carousel. Items of other kinds are skipped, and if there
    // were several carousels the last one would win.
    ProfileAPI::FollowedChannels cards;
    for (const auto& item : ZRFeedItem::items(seeded(following)))
        if (auto carousel = std::dynamic_pointer_cast<ZRFeedCarouselItem>(item))
            cards = carousel->cards;
    screen.didLoadFollowingChannels(ProfileController::followingCarouselModel(cards, own),
                                    std::nullopt);
    screen.didLoadActivities(
        ProfileController::shortListModel(QJsonValue(seeded(activity)), FeedType::posts, own),
        std::nullopt);
}

// Takes a fixed number of turns and does not wait for a condition, so it always ends. Several
// turns are needed because an event handled in one can queue work for the next; the layout comes
// last to pick up what they changed.
void settle(ui::Window& window) {
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    window.layoutIfNeeded();
}

} // namespace

void ownProfile(ui::Window& window) {
    signInAsSeededMember(u"profile-own"_qs);
    ProfileViewController* screen = showScreen(window, std::nullopt);
    answer(*screen, u"api/v2/profiles/5.json"_qs, u"api/v2/profiles/following-5.json"_qs,
           u"api/v2/feeds/posts-101.json"_qs);
    settle(window);
}

void otherProfile(ui::Window& window) {
    signInAsSeededMember(u"profile-other"_qs);
    ProfileViewController* screen = showScreen(window, 34);
    answer(*screen, u"api/v2/profiles/34.json"_qs, u"api/v2/profiles/following-34.json"_qs,
           u"api/v2/feeds/posts-34.json"_qs);
    settle(window);
}

void privateProfile(ui::Window& window) {
    signInAsSeededMember(u"profile-private"_qs);
    ProfileViewController* screen = showScreen(window, 77);
    answer(*screen, u"api/v2/profiles/77.json"_qs, QString(), QString());
    settle(window);
}

void loadingProfile(ui::Window& window) {
    signInAsSeededMember(u"profile-loading"_qs);
    // No answer follows, and the controller has no services to fetch one, so the lists and header
    // keep waiting.
    showScreen(window, std::nullopt);
    settle(window);
}

} // namespace profilescreenpages
