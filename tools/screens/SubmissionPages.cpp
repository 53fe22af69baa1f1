/*
 * Shows the submission flow's screens with prepared content: composers for notes, links, photos
 * and videos, the add-link sheet, the channel selection and the identity step. Each page signs in
 * first, which selects a store of its own and fills the shared session and channels. Composer
 * pages then fill a view model and pass it to one helper that puts the composer in a navigation
 * stack and settles the event loop. Pages that type or press something do so after that, and
 * settle again.
 */
#include "SubmissionPages.h"

#include "FeedScreenPages.h"
#include "PageInput.h"
#include "SeededOrganisation.h"

#include "API/ProfileAPI.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Models/ProfileModel.h"
#include "Modules/Submission/SubmissionChannelsViewController.h"
#include "Modules/Submission/SubmissionIdentityController.h"
#include "Modules/Submission/SubmissionIdentityViewController.h"
#include "Modules/Submission/SubmissionModuleController.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "Modules/Submission/ZRAddLinkViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

namespace submissionpages {
namespace {

using namespace ferrolin;

/// The seeded member signed in to the seeded program, with its channels stored.
QList<Channel> signIn(const QString& storeName) {
    // The store is chosen before anything is written, so the channels below land in this page's
    // own store.
    screens::feedscreenpages::useScreensStore(storeName);
    SessionCache& session = SessionCache::sharedInstance();
    session.setSessionId(u"screens"_qs);
    session.setProgram(screens::SeededOrganisation::program(101));
    std::vector<ChannelDecodable> channels;
    const char* names[] = {"Northwind News", "Operations", "People & Culture", "Sales Team"};
    // Ids run from 1001 to 1004 in the order of the names, and only index 0, Northwind News, is
    // the default channel.
    for (int index = 0; index < 4; ++index) {
        ChannelDecodable channel;
        channel.id = StringlyTypedId{1001 + index};
        channel.name = QString::fromLatin1(names[index]);
        channel.isDefault = index == 0;
        channels.push_back(channel);
    }
    Storage::shared().storeChannels(channels);
    // Returns Operations (1002) and People & Culture (1003). The dereference relies on both having
    // been stored just above; changing the ids in the loop means changing them here.
    return {*Channel::channel(1002), *Channel::channel(1003)};
}

/// The module of the pages' composers, made with the program's note colours; it lives as long
/// as the sheet.
std::shared_ptr<SubmissionModuleController> module() {
    // Built on the first call and then reused, so the note colours are read from the seeded
    // program once.
    static std::shared_ptr<SubmissionModuleController> shared = [] {
        SubmissionModuleController::Collaborators collaborators;
        collaborators.noteCardColors = screens::SeededOrganisation::program(101).noteCardColors;
        return std::make_shared<SubmissionModuleController>(std::move(collaborators),
                                                            SessionCache::sharedInstance());
    }();
    return shared;
}

// Runs 30 passes over the queued events, so that work which queues more work gets its turn, then
// lays out the result.
void settle(ui::Window& window) {
    for (int turn = 0; turn < 30; ++turn)
        QCoreApplication::processEvents();
    window.layoutIfNeeded();
}

// The model is set before the composer enters the window, so its first layout already has the
// content. The returned pointer does not own the composer, which lives as long as the navigation
// stack in the window.
SubmissionViewController* showComposer(ui::Window& window,
                                       const std::shared_ptr<SubmissionViewModel>& model) {
    auto composer = std::make_shared<SubmissionViewController>(
        std::weak_ptr<ApplicationRouterProtocol>(), module());
    composer->setModel(model);
    window.setRootViewController(std::make_shared<ui::NavigationController>(composer));
    settle(window);
    return composer.get();
}

// The service's base URL is added only to form a full address; the lookup drops it again and reads
// the file from disk.
ui::Image picture(const QString& name) {
    return screens::SeededOrganisation::picture(screens::SeededOrganisation::baseUrl() +
                                                u"/media/pictures/"_qs + name);
}

} // namespace

void noteComposer(ui::Window& window) {
    const QList<Channel> channels = signIn(u"submission-note"_qs);
    auto model = std::make_shared<SubmissionViewModel>(SubmissionContentType::note);
    model->userTitle = u"Friday lunch"_qs;
    model->userDescription = u"Fish soup at the harbour canteen, 12:30. Bring a friend!"_qs;
    model->selectedChannels = channels;
    // Item 1 of section 0 is the second colour, as index paths count from zero.
    model->selectedColorIndexPath = ui::IndexPath::forItem(1, 0);
    showComposer(window, model);
}

void noteComposerEditing(ui::Window& window) {
    const QList<Channel> channels = signIn(u"submission-note-editing"_qs);
    auto model = std::make_shared<SubmissionViewModel>(SubmissionContentType::note);
    model->userTitle = u"Friday lunch"_qs;
    model->selectedChannels = channels;
    SubmissionViewController* composer = showComposer(window, model);
    // Focus has to be in the description before typing, and the events it causes are handled
    // first. Typing reports failure when nothing has the focus, which ends the process rather than
    // showing an empty field.
    composer->descriptionTextView()->textView()->becomeFirstResponder();
    settle(window);
    if (!screens::typeText(u"Fish soup at the harbour canteen"_qs))
        qFatal("the composer's description has no keyboard focus");
    settle(window);
}

void linkComposer(ui::Window& window) {
    const QList<Channel> channels = signIn(u"submission-link"_qs);
    // This call also caches the preview's pictures, so it comes before the composer is built.
    const QJsonObject preview = screens::SeededOrganisation::linkPreview();
    auto model = std::make_shared<SubmissionViewModel>(SubmissionContentType::link);
    model->mutateForLinkPreview(*ZRShareExtLinkPreviewModel::fromJSON(preview));
    // Keeps the first of the two returned channels, Operations.
    model->selectedChannels = channels.mid(0, 1);
    showComposer(window, model);
}

// The sign-in is needed for the session and store; its channels are not used, so the model has
// none selected.
void linkComposerLoading(ui::Window& window) {
    signIn(u"submission-link-loading"_qs);
    showComposer(window,
                 std::make_shared<SubmissionViewModel>(SubmissionContentType::link, true, true));
}

void photoComposer(ui::Window& window) {
    const QList<Channel> channels = signIn(u"submission-photo"_qs);
    auto model = std::make_shared<SubmissionViewModel>(SubmissionContentType::image);
    // The picture is given to the model directly, with a file name as a photo library would
    // supply.
    model->mutateForImage(picture(u"operations-harbour.jpg"_qs), u"IMG_0412.jpg"_qs);
    model->userDescription = u"Morning at the quay"_qs;
    model->selectedChannels = channels;
    showComposer(window, model);
}

void videoComposer(ui::Window& window) {
    const QList<Channel> channels = signIn(u"submission-video"_qs);
    auto model = std::make_shared<SubmissionViewModel>(SubmissionContentType::video);
    // No file exists at this path, so the thumbnail is passed in and the size is set by hand below
    // instead of being read from a video.
    model->mutateForVideo(QUrl::fromLocalFile(u"/nonexistent/harbour-walk.mov"_qs),
                          picture(u"sales-team-city.jpg"_qs), u"harbour-walk.mov"_qs);
    model->videoSize = 18'400'000;
    model->userTitle = u"Walk along the new depot"_qs;
    // Starts at index 1 and takes one channel, People & Culture.
    model->selectedChannels = channels.mid(1, 1);
    showComposer(window, model);
}

void addLinkSheet(ui::Window& window) {
    signIn(u"submission-add-link"_qs);
    SubmissionViewController* composer =
        showComposer(window, std::make_shared<SubmissionViewModel>(SubmissionContentType::link));
    auto sheet = std::make_shared<ZRAddLinkViewController>();
    // Presented from the navigation controller, so the composer must already be in its stack.
    composer->navigationController()->present(sheet, false);
    settle(window);
    // Text that is no URL is submitted through the sheet's own action, so the page shows how the
    // sheet responds to invalid input. The settling before it lets the sheet load its text field.
    sheet->urlTextField()->setText(u"not a link"_qs);
    sheet->addLinkAction();
    settle(window);
}

void channelSelection(ui::Window& window) {
    const QList<Channel> channels = signIn(u"submission-channels"_qs);
    // One of the two channels is passed in as already selected.
    auto screen = std::make_shared<SubmissionChannelsViewController>(channels.mid(0, 1), nullptr);
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
    settle(window);
}

void identityStep(ui::Window& window) {
    signIn(u"submission-identity"_qs);
    std::optional<ProfileModel> profile =
        ProfileModel::fromJSON(screens::SeededOrganisation::json(u"api/v2/profiles/5.json"_qs));
    // Without a last name the profile is incomplete, which gives the identity step something to
    // ask for. It is removed before the session and the view model take the profile, so both see
    // the same state.
    profile->lastName.reset();
    SessionCache::sharedInstance().setProfile(profile);
    auto controller = std::make_shared<SubmissionIdentityController>(
        std::make_shared<ProfileAPI>(nullptr, SessionCache::sharedInstance()),
        SessionCache::sharedInstance());
    auto screen = std::make_shared<SubmissionIdentityViewController>(controller);
    screen->setViewModel(std::make_shared<SubmissionIdentityViewModel>(*profile, profile));
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
    settle(window);
}

} // namespace submissionpages
