/*
 * Gathers the page builders of all the included headers into one ordered table for the contact
 * sheet. Each entry pairs a printed name with a function that takes a window, and making the table
 * calls none of them. A page is built only when a caller invokes its entry's function with a
 * window prepared as ScreenPage requires. Pages can set shared state such as the signed-in
 * session, so moving an entry can also change what a page built after it starts from.
 */
#include "ScreenPages.h"

#include "AssistantPages.h"
#include "BiometricPages.h"
#include "ChannelPages.h"
#include "ContentPages.h"
#include "FeedCardPages.h"
#include "FeedScreenPages.h"
#include "LoginPages.h"
#include "MediaPickerPages.h"
#include "NativeVideoPages.h"
#include "PlatformWidgetPages.h"
#include "ProfileEditPages.h"
#include "ProfilePages.h"
#include "ProfileScreenPages.h"
#include "ProgramPages.h"
#include "SharePages.h"
#include "ShellPages.h"
#include "SubmissionLandingPages.h"
#include "SubmissionPages.h"

namespace screens {

// Returns a new vector by value on each call. In an entry the name comes first and the function
// second, in the order of ScreenPage's fields: {"Settings", profileeditpages::settings} gives the
// name "Settings" and a build that calls that function. The qualifier is needed because names
// recur, as with ownProfile in profilepages and profilescreenpages. The words before the colon are
// only text and need not match the namespace: one "Content" entry comes from nativevideopages. A
// new page needs its header included above and a function taking ui::Window&.
std::vector<ScreenPage> screenPages() {
    // One line per screen; the sheet shows them in this order.
    return {
        {"Platform: bars and sample screen", platformpages::barsAndSampleScreen},
        {"Platform: 30-row table", platformpages::table},
        {"Platform: toast and banner", platformpages::toastAndBanner},
        {"Platform: status-bar alert, in-app notification", platformpages::topAlerts},
        {"Platform: buttons and spinners", platformpages::buttonsAndSpinners},
        {"Platform: value controls and text input", platformpages::valueControlsAndInput},
        {"Platform: picker", platformpages::picker},
        {"Platform: progress HUD", platformpages::progressHUD},
        {"Shell: organisation menu, slid in", shellpages::sideMenu},
        {"Shell: deep link into another program", shellpages::programSwitchAlert},
        {"Shell: push pre-prompt", shellpages::pushPrePrompt},
        {"Shell: authentication prompt", shellpages::authenticationPrompt},
        {"Shell: authentication prompt naming its host", shellpages::authenticationPromptForHost},
        {"Programs: landing", programpages::landing},
        {"Programs: finder with help panel", programpages::finderWithHelp},
        {"Programs: finder, scrolled to the help panel's end", programpages::finderHelpScrolled},
        {"Programs: finder, organisation code typed", programpages::finderCodeTyped},
        {"Programs: finder, e-mail, empty", programpages::finderEmail},
        {"Programs: finder, e-mail typed", programpages::finderEmailTyped},
        {"Programs: finder as a new member meets it, empty", programpages::finderDiscovery},
        {"Programs: finder as a new member meets it, e-mail typed",
         programpages::finderDiscoveryTyped},
        {"Programs: finder over the program list, empty", programpages::finderOverList},
        {"Programs: finder over the program list, code typed", programpages::finderOverListTyped},
        {"Programs: finder with error row", programpages::finderWithError},
        {"Programs: list at first sign-in", programpages::programsList},
        {"Programs: single-tenant list", programpages::singleTenantList},
        {"Programs: assets downloading", programpages::assetsDownloading},
        {"Programs: list while switching", programpages::programsListSwitching},
        {"Biometric: lock screen", biometricpages::lockScreen},
        {"Biometric: lock screen, password panel with an error",
         biometricpages::lockScreenPassword},
        {"Biometric: offer to turn unlock on", biometricpages::offerSheet},
        {"Biometric: turn-off confirmation", biometricpages::turnOffAlert},
        {"Feed cards: portrait (seeded home feed)", feedcardpages::seededPortraitCards},
        {"Feed cards: image post, question (seeded home feed)",
         feedcardpages::seededImageAndQuestionCards},
        {"Feed cards: video (seeded home feed)", feedcardpages::seededVideoCard},
        {"Feed cards: landscape", feedcardpages::landscapeCards},
        {"Feed cards: square picture", feedcardpages::squareCard},
        {"Feed cards: landscape without picture", feedcardpages::landscapeCardsWithoutPicture},
        {"Feed cards: questions", feedcardpages::questionCards},
        {"Feed cards: message, welcome (seeded home feed)",
         feedcardpages::seededMessageAndWelcomeCards},
        {"Feed cards: onboarding (seeded home feed)", feedcardpages::seededOnboardingCard},
        {"Feed cards: native video", feedcardpages::nativeVideoCard},
        {"Feed cards: recommended channel, carousel", feedcardpages::channelCards},
        {"Channel carousel: follow cells and the explore cell", feedcardpages::channelCarousel},
        {"Home: seeded feed, three filters", feedscreenpages::homeFeed},
        {"Home: a guest, with the join button", feedscreenpages::guestHomeFeed},
        {"Home: back from a channel opened on the feed", feedscreenpages::homeAfterLeavingAChannel},
        {"Home: refreshing, the band with its spinner", feedscreenpages::homeRefreshing},
        {"Feed: empty", feedscreenpages::emptyFeed},
        {"Feed: network error", feedscreenpages::networkError},
        {"Bookmarks: filter bar over the list", feedscreenpages::bookmarks},
        {"Content: web content screen", contentpages::webContentScreen},
        {"Content: share sheet", contentpages::shareSheet},
        {"Content: image screen", contentpages::imageScreen},
        {"Content: image screen, zoomed in", contentpages::imageScreenZoomed},
        {"Content: card drawer", contentpages::cardDrawer},
        {"Content: likes list", contentpages::likesList},
        {"Content: native video screen", contentpages::nativeVideoScreen},
        {"Content: native video screen, halfway with the sound turned down",
         nativevideopages::controlsHalfway},
        {"Explore: channels", channelpages::explore},
        {"Explore: inactive-member notice", channelpages::inactiveNotice},
        {"Channel page: banner expanded", channelpages::channelPageExpanded},
        {"Channel page: banner collapsed", channelpages::channelPageCollapsed},
        {"Channel page: likes list pushed from it", channelpages::channelPagePushedScreen},
        {"Login: landing, e-mail form", loginpages::landingEmail},
        {"Login: landing, single sign-on", loginpages::landingSingleSignOn},
        {"Login: input (register)", loginpages::registration},
        {"Login: notification, forgot password", loginpages::forgotPassword},
        {"Login: notification, confirmation sent", loginpages::confirmationNotice},
        {"Login: notification, new password", loginpages::newPassword},
        {"Login: e-mail confirmation", loginpages::emailConfirmation},
        {"Profile: own header, bookmarks, connections", profilepages::ownProfile},
        {"Profile: a guest's own private header, bookmarks loading",
         profilepages::ownPrivateProfileOfAGuest},
        {"Profile: another member's header and lists loading", profilepages::otherProfileLoading},
        {"Profile: another member's private profile", profilepages::otherPrivateProfile},
        {"Profile: short lists of two rows and of five with See All", profilepages::shortLists},
        {"Profile screen: own profile", profilescreenpages::ownProfile},
        {"Profile screen: another member's profile", profilescreenpages::otherProfile},
        {"Profile screen: another member's private profile", profilescreenpages::privateProfile},
        {"Profile screen: loading", profilescreenpages::loadingProfile},
        {"Assistant: landing with notifications", assistantpages::landing},
        {"Assistant: landing, scrolled to its end", assistantpages::landingScrolled},
        {"Assistant: landing, empty", assistantpages::emptyLanding},
        {"Assistant: search with a conversation", assistantpages::searchConversation},
        {"Assistant: notifications list", assistantpages::notificationsList},
        {"Assistant: view-all results", assistantpages::viewAllResults},
        {"Profile edit: form", profileeditpages::editForm},
        {"Profile edit: editing a date", profileeditpages::editingDate},
        {"Settings", profileeditpages::settings},
        {"Submission: note composer, program colours", submissionpages::noteComposer},
        {"Submission: note composer, description being typed",
         submissionpages::noteComposerEditing},
        {"Submission: link composer with preview", submissionpages::linkComposer},
        {"Submission: link composer loading (share)", submissionpages::linkComposerLoading},
        {"Submission: photo composer", submissionpages::photoComposer},
        {"Submission: video composer", submissionpages::videoComposer},
        {"Submission: add-link sheet, invalid link", submissionpages::addLinkSheet},
        {"Submission: channel selection", submissionpages::channelSelection},
        {"Submission: name step, last name missing", submissionpages::identityStep},
        {"Submit tab: loading, a video uploading", submissionlandingpages::loading},
        {"Submit tab: figures and posts, compressing and submitting",
         submissionlandingpages::normal},
        {"Submit tab: program figure, no posts, a failed upload", submissionlandingpages::empty},
        {"Submit tab: Your Posts, all of them", submissionlandingpages::postsList},
        {"Media picker: photo sheet", mediapickerpages::photoSheet},
        {"Media picker: video grid with lengths", mediapickerpages::videoGrid},
        {"Media picker: crop view, 4:3", mediapickerpages::cropView},
        {"Media picker: trim editor", mediapickerpages::trimEditor},
        {"Media picker: permission card, files", mediapickerpages::permissionCard},
        {"Media picker: camera, photo", mediapickerpages::cameraPhoto},
        {"Media picker: camera, recording", mediapickerpages::cameraRecording},
        {"Media picker: camera, trim view", mediapickerpages::cameraTrimView},
        {"Share extension: composer with the shared link's preview",
         sharepages::composerWithPreview},
        {"Share extension: sign-in alert over the composer", sharepages::signInAlert},
    };
}

} // namespace screens
