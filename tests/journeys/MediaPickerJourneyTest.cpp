// The photo picker as members reach it in the running app, on a library the test writes: a
// photo post whose picture comes from the composer's media sheet (grid tap, crop, Done), with a
// new avatar picked on the name step behind the permission card, a refused picture keeping the
// member on that step, then posted through the upload pipeline; and a new avatar from the profile
// editor, cropped square, whose refusal keeps the editor open with its error.
#include "tests/journeys/JourneyTest.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/TemporaryMediaLibrary.h"

#include "Application/SubmissionModuleFactory.h"
#include "Controllers/MediaPicker/ImageCropViewController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsViewController.h"
#include "Controllers/MediaPicker/SubmissionPhotosViewController.h"
#include "Controllers/MediaPicker/ZRPhotoSelectionCell.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Controllers/ProfileEdit/ProfileEditViewController.h"
#include "Lib/SessionCache.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Modules/Submission/MediaParentViewController.h"
#include "Modules/Submission/SubmissionChannelsViewController.h"
#include "Modules/Submission/SubmissionIdentityViewController.h"
#include "Modules/Submission/SubmissionModuleController.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "Views/FloatingAlertView.h"
#include "Views/Profile/UserInformation/UserInformationView.h"
#include "Views/ProfileEdit/ProfileAvatarHeaderView.h"
#include "Views/ZRStatusAlertController.h"
#include "Views/ZRStatusBarAlertView.h"
#include "platform/storage/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QTest>

#include <atomic>

using namespace ferrolin;
using namespace journeys;
using testsupport::TemporaryMediaLibrary;

namespace {

// Drives the photo picker through the running app with simulated taps and keys, and checks the
// outcome on screen, in the requests the test service recorded and in the queued analytics events.
// The fixture fills a library with two pictures and signs a member in; the helpers then wait for
// the picker, tap a grid cell and confirm the crop. Each step waits for a screen or state before
// acting on it, because the next tap needs the final layout. Counts of requests and events are
// taken before the action they measure, so that earlier traffic doesn't pass for a result.
class MediaPickerJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        // One timestamp serves both pictures, so crane.png is exactly 60 seconds newer than
        // quay.png whatever the clock does. The grid shows the newest first, which makes item 0
        // the 900x1200 crane and item 1 the 1200x900 quay; the size checks in the tests depend on
        // that order.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        library.addPicture(u"quay.png"_qs, {1200, 900}, QColor(20, 90, 160), now.addSecs(-60));
        library.addPicture(u"Team/crane.png"_qs, {900, 1200}, QColor(200, 90, 20), now);
        startSignedIn();
        // Every journey starts as a member who has never been asked for the library.
        storage::UserDefaults::standard().removeObject(
            MediaAccessPermissionsController::consentKey(MediaSource::photoLibrary));
    }

    /// The picker on screen (the sheet's child or a presented one), once its grid shows.
    SubmissionPhotosViewController* waitForPicker() {
        // Written by the lambda on each poll, so it ends up holding the picker seen on the last
        // one.
        SubmissionPhotosViewController* picker = nullptr;
        const bool shown = waitFor([&] {
            ui::ViewController* top = router()->topMostVisibleViewController();
            picker = dynamic_cast<SubmissionPhotosViewController*>(top);
            // When the sheet itself is the top controller, the cast above gives null and the
            // picker is taken from the sheet, but only after the sheet has appeared.
            if (auto* sheet = dynamic_cast<MediaParentViewController*>(top))
                picker = sheet->isAppeared() ? sheet->picker() : nullptr;
            if (!picker || !picker->isAppeared())
                return false;
            // The layout pass runs on every poll so that cells for newly loaded pictures can exist
            // before they are counted. The 2 matches the pictures added in SetUp; adding a third
            // there would make this wait run out.
            picker->collectionView()->layoutIfNeeded();
            return picker->collectionView()->visibleCells().size() == 2;
        });
        // A picker that was found but never showed its grid still comes back as null, so callers
        // have one thing to assert.
        return shown ? picker : nullptr;
    }
    // Taps the middle of a cell in section 0, converted from the cell's own coordinates to the
    // window's. It returns void because ASSERT_TRUE can only be used in a function that does. The
    // layout pass comes first so that the cell exists and its position is current.
    void tapCell(SubmissionPhotosViewController& picker, int item) {
        window()->layoutIfNeeded();
        ui::CollectionViewCell* cell = picker.collectionView()->cellForItem(ui::IndexPath{0, item});
        ASSERT_TRUE(cell);
        testsupport::tapAt(*window(), cell->convertTo(cell->bounds().center(), nullptr));
    }
    /// Crops with the box as it opened, with a tap on Done.
    void cropAsOpened() {
        // Being the top screen is not enough: the tap on Done waits until the crop screen has
        // appeared and been laid out, since it is aimed at the button's place in the window.
        ImageCropViewController* crop = waitForTopScreen<ImageCropViewController>();
        ASSERT_TRUE(crop);
        ASSERT_TRUE(waitFor([&] { return crop->isAppeared(); }));
        window()->layoutIfNeeded();
        testsupport::tap(*window(), *crop->doneButton());
    }

    // Google Test builds a new fixture for each test, so each one gets its own library, which
    // exists before SetUp adds to it.
    TemporaryMediaLibrary library;
};

// Follows one post from picture to upload. The missing last name puts the name step between Post
// and the request, and the refused avatar then shows that the submission waits for that step to
// succeed.
TEST_F(MediaPickerJourneyTest, APhotoIsPostedWithANewAvatarOnlyOnceTheServiceTakesThePicture) {
    // A member without a last name meets the name step, whose avatar comes from the picker too.
    ASSERT_TRUE(waitFor([] { return SessionCache::sharedInstance().profile().has_value(); }));
    // A copy is edited and handed back through setProfile, so the cached profile changes only
    // there.
    ProfileModel nameless = *SessionCache::sharedInstance().profile();
    nameless.lastName.reset();
    SessionCache::sharedInstance().setProfile(nameless);

    // What the submit tab's photo button does: a module on the app's router opens the photo
    // composer, whose media sheet comes up once the composer is shown.
    ASSERT_TRUE(waitFor([&] { return selectedStack() != nullptr; }));
    const auto module = SubmissionModuleFactory::make(router(), SessionCache::sharedInstance());
    // The module gets the selected tab's stack before it is asked to show anything.
    module->setNavigationController(selectedStack());
    module->showPhotosView();
    SubmissionPhotosViewController* picker = waitForPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->mediaType(), media::MediaType::image);
    tapCell(*picker, 0);
    cropAsOpened();

    auto* composer = waitForTopScreen<SubmissionViewController>();
    ASSERT_TRUE(composer);
    // The composer can be on top before the cropped picture has reached its model, so the picture
    // is waited for separately.
    ASSERT_TRUE(waitFor([&] { return composer->model() && composer->model()->contentImage; }));
    EXPECT_EQ(composer->model()->contentImage->toQImage().size(), QSize(900, 1200))
        << "the newest picture, whole";

    window()->layoutIfNeeded();
    ui::View* sendTo = composer->sendToView();
    testsupport::tapAt(*window(), sendTo->convertTo(sendTo->bounds().center(), nullptr));
    auto* channels = waitForTopScreen<SubmissionChannelsViewController>();
    ASSERT_TRUE(channels);
    // The channel list is laid out on every poll, as rows become visible cells only through
    // layout; front() below needs at least one.
    ASSERT_TRUE(waitFor([&] {
        channels->tableView()->layoutIfNeeded();
        return !channels->tableView()->visibleCells().empty();
    }));
    ui::TableViewCell* first = channels->tableView()->visibleCells().front();
    testsupport::tapAt(*window(), first->convertTo(first->bounds().center(), nullptr));
    ASSERT_TRUE(waitFor([&] { return channels->doneButton()->isEnabled(); }));
    // Calls the handler directly, which bypasses the button's enabled state; that is why the line
    // above waits for the button first.
    channels->doneTapped();
    composer = waitForTopScreen<SubmissionViewController>();
    ASSERT_TRUE(composer && waitFor([&] { return composer->postButton()->isEnabled(); }));

    // Baseline for both later checks: the count must still equal it after the refusal and exceed
    // it after the second Next.
    const size_t before = service().requestsTo("POST", "/api/v2/submissions").size();
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *composer->postButton());

    auto* names = waitForTopScreen<SubmissionIdentityViewController>();
    ASSERT_TRUE(names);
    // While the stack is still moving, the avatar view's position would be out of date by the time
    // the tap lands.
    ASSERT_TRUE(
        waitFor([&] { return names->nextButton() && !selectedStack()->isTransitioning(); }));
    window()->layoutIfNeeded();
    testsupport::tapAt(
        *window(), names->imageView()->convertTo(names->imageView()->bounds().center(), nullptr));
    // The first picker opened without this card; here the tap on the avatar has to pass it before
    // a picker comes up.
    auto* card = waitForTopScreen<MediaAccessPermissionsViewController>();
    ASSERT_TRUE(card && waitFor([&] { return card->isAppeared(); }));
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *card->allowButton());
    SubmissionPhotosViewController* avatarPicker = waitForPicker();
    ASSERT_TRUE(avatarPicker);
    EXPECT_EQ(avatarPicker->cropAspectRatio(), CropAspectRatioPreset::square);
    // Item 1 is the 1200x900 quay picture. The square box opens on its shorter side, so the crop
    // below comes out at 900x900.
    tapCell(*avatarPicker, 1);
    cropAsOpened();
    names = waitForTopScreen<SubmissionIdentityViewController>();
    ASSERT_TRUE(names && waitFor([&] { return names->viewModel()->image.has_value(); }));
    EXPECT_EQ(names->viewModel()->image->toQImage().size(), QSize(900, 900)) << "square";

    // The tap gives the last name field the focus, and the typed keys go to whichever widget has
    // it, so the order matters.
    testsupport::tapAt(*window(), names->lastNameField()->convertTo(
                                      names->lastNameField()->bounds().center(), nullptr));
    QTest::keyClicks(QApplication::focusWidget(), u"Moreno"_qs);
    ASSERT_TRUE(waitFor([&] { return names->nextButton()->isEnabled(); }));

    // The service takes the names but refuses the first picture: the step fails as a whole,
    // with one error, the member stays on it and nothing is posted.
    const auto refusals = std::make_shared<std::atomic<int>>(1);
    // The seeded answers are captured while the handler is being built, before route() installs
    // it, and serve as its fallback. The counter is shared and atomic, so copies of the handler,
    // on whatever thread, count down the same number.
    service().route(
        "POST", "/api/v2/profiles/5/avatar",
        [refusals, fallback = seededAnswers()](const testservice::RecordedRequest& request) {
            // fetch_sub returns the value before the subtraction: the first request sees 1 and is
            // refused, the second sees 0 and the third -1, and both get the seeded answer.
            if (refusals->fetch_sub(1) > 0)
                return testsupport::answer(500,
                                           R"({"errors":[{"title":"Picture%20too%20large"}]})");
            return fallback(request);
        });
    testsupport::tap(*window(), *names->nextButton());
    ASSERT_TRUE(waitFor([] {
        return !service().requestsTo("POST", "/api/v2/profiles/5/avatar").empty();
    })) << "the new avatar goes with the names";
    // Checked without a wait, so the names must have reached the service by the time the avatar
    // request is seen.
    EXPECT_FALSE(service().requestsTo("PUT", "/api/v2/profiles/5").empty());
    // The service sends the title with %20 in it and the toast must show plain spaces, so this
    // covers the decoding as well as the display.
    ASSERT_TRUE(waitFor([] {
        const FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast && toast->superview() &&
               toast->messageLabel()->text() == u"Picture too large"_qs;
    }));
    // The checks below are about things that must not happen. They mean something only once every
    // request has been answered and the queued calls have run, or a late submission would go
    // unnoticed.
    ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));
    ASSERT_TRUE(testsupport::waitForQueuedCalls());
    EXPECT_EQ(waitForTopScreen<SubmissionIdentityViewController>(), names) << "the step stays";
    EXPECT_EQ(service().requestsTo("POST", "/api/v2/submissions").size(), before);
    // findChildren also returns toasts that are detached or hidden, so only those with a superview
    // that are visible add 1.
    int shownToasts = 0;
    for (const FloatingAlertView* toast : window()->findChildren<FloatingAlertView*>())
        shownToasts += toast->superview() && toast->isVisible();
    EXPECT_EQ(shownToasts, 1) << "one error";
    for (const ZRStatusBarAlertView* banner : window()->findChildren<ZRStatusBarAlertView*>())
        EXPECT_FALSE(banner->animating()) << banner->label()->text().toStdString();

    // Next again, and the service takes the picture: the post goes out.
    window()->layoutIfNeeded();
    // The avatar picked earlier is still in the step, so it is sent again without a new choice,
    // and the handler's one refusal is used up.
    testsupport::tap(*window(), *names->nextButton());
    ASSERT_TRUE(waitFor(
        [&] { return service().requestsTo("POST", "/api/v2/submissions").size() > before; }));
    // The newest submission is the one just sent. Its picture travels as image.jpg, although the
    // library file was a PNG.
    const std::string body = service().requestsTo("POST", "/api/v2/submissions").back().body;
    EXPECT_NE(body.find(R"(name="image"; filename="image.jpg")"), std::string::npos);
}

// Takes the profile editor's path to the same picker, first with a picture that is accepted into
// the editor, then with a save the service refuses.
TEST_F(MediaPickerJourneyTest, ANewAvatarComesFromTheSquarePickerAfterTheCard) {
    ASSERT_TRUE(waitFor([&] { return tabBar()->selectTab(Tab::profile); }));
    ProfileViewController* profile = waitForTopScreen<ProfileViewController>();
    ASSERT_TRUE(profile);
    // The edit button is tapped only after the profile's details have come out of hiding.
    ASSERT_TRUE(
        waitFor([&] { return !profile->userInformationView()->viewModel()->detailsIsHidden; }));
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *profile->userInformationView()->editButton());
    ProfileEditViewController* editor = waitForTopScreen<ProfileEditViewController>();
    ASSERT_TRUE(editor && waitFor([&] { return editor->isAppeared(); }));

    window()->layoutIfNeeded();
    testsupport::tap(*window(), *editor->avatarHeaderView()->uploadButton());
    auto* card = waitForTopScreen<MediaAccessPermissionsViewController>();
    ASSERT_TRUE(card && waitFor([&] { return card->isAppeared(); }));
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *card->allowButton());
    SubmissionPhotosViewController* picker = waitForPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->cropAspectRatio(), CropAspectRatioPreset::square);
    tapCell(*picker, 1);
    cropAsOpened();
    editor = waitForTopScreen<ProfileEditViewController>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(
        waitFor([&] { return editor->avatarHeaderView()->changedAvatarImage().has_value(); }));
    // The source picture is 1200x900, so equal sides can only come from the crop.
    const QSize avatar = editor->avatarHeaderView()->changedAvatarImage()->toQImage().size();
    EXPECT_EQ(avatar.width(), avatar.height()) << "cropped square";

    // A picture the service refuses fails the save: the editor stays with its red banner and
    // the profile screen neither confirms nor counts a save.
    service().route("POST", "/api/v2/profiles/5/avatar", [](const testservice::RecordedRequest&) {
        return testsupport::answer(500, R"({"errors":[{"title":"Picture%20too%20large"}]})");
    });
    const qsizetype saves = testsupport::queuedAnalyticsEvents(u"Profile:Edit:save"_qs).size();
    const qsizetype errors = testsupport::queuedAnalyticsEvents(u"Profile:Edit:error"_qs).size();
    ASSERT_TRUE(waitFor([&] { return !selectedStack()->isTransitioning(); }));
    window()->layoutIfNeeded();
    // The bar is searched for a visible button titled Done. If none matches, nothing is tapped and
    // the wait for the error banner fails.
    for (ui::Button* button :
         editor->navigationController()->navigationBar()->findChildren<ui::Button*>())
        if (button->title() == u"Done"_qs && button->isVisible())
            testsupport::tap(*window(), *button);
    ASSERT_TRUE(
        waitFor([&] { return editor->errorBanner() && editor->errorBanner()->animating(); }));
    EXPECT_EQ(editor->errorBanner()->label()->text(), u"Picture too large"_qs);
    EXPECT_TRUE(testsupport::nextQueuedAnalyticsEvent(u"Profile:Edit:error"_qs, errors));
    EXPECT_EQ(waitForTopScreen<ProfileEditViewController>(), editor) << "the editor stays";
    EXPECT_TRUE(editor->doneButton()->isEnabled());
    // Other banners may exist in the window, but none except the editor's own may be animating.
    for (const ZRStatusBarAlertView* banner : window()->findChildren<ZRStatusBarAlertView*>())
        EXPECT_TRUE(banner == editor->errorBanner() || !banner->animating())
            << "only the editor's banner: " << banner->label()->text().toStdString();
    // Compared last, after the error event has been queued, so a save event recorded earlier in
    // the failed attempt would show up here.
    EXPECT_EQ(testsupport::queuedAnalyticsEvents(u"Profile:Edit:save"_qs).size(), saves);
}

// Starts from the real image button on the submit tab, and checks the picked cell's highlight
// before the crop is confirmed.
TEST_F(MediaPickerJourneyTest, TheSubmitTabsImageButtonAsksForTheLibraryAndThePickFramesItsCell) {
    auto* landing = openSubmitTab();
    ASSERT_TRUE(landing);
    ASSERT_TRUE(landing->moreContentImageView());
    EXPECT_FALSE(landing->moreContentImageView()->image().isNull());

    // Never asked: the card comes first, and the composer waits for the member's answer.
    const qsizetype taps = testsupport::queuedAnalyticsEvents(u"Submit:AddPhoto:tap"_qs).size();
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *landing->imageButton());
    auto* card = waitForTopScreen<MediaAccessPermissionsViewController>();
    ASSERT_TRUE(card && waitFor([&] { return card->isAppeared(); }));
    EXPECT_FALSE(shownController<SubmissionViewController>(root()));
    EXPECT_TRUE(nextEvent(u"Submit:AddPhoto:tap"_qs, taps));
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *card->allowButton());

    SubmissionPhotosViewController* picker = waitForPicker();
    ASSERT_TRUE(picker);
    tapCell(*picker, 0);
    auto* cell = qobject_cast<ZRPhotoSelectionCell*>(
        picker->collectionView()->cellForItem(ui::IndexPath{0, 0}));
    // Guards the checks below, which all read from this cell; the cast gives null if the cell is
    // missing or of another class.
    ASSERT_TRUE(cell && cell->isSelected());
    // A 4-point frame just outside the whole cell.
    EXPECT_TRUE(waitFor([&] {
        // The highlight may reach its place after the tap, so it is polled. For a cell 100 points
        // wide the layer runs from -4 to 104, a width of 108.
        picker->collectionView()->layoutIfNeeded();
        const QSizeF size = cell->frame().size();
        return cell->selectLayer()->frame() == QRectF(-4, -4, size.width() + 8, size.height() + 8);
    }));
    // An empty cell would satisfy the frame check too, with a layer of 8 by 8, so the cell must
    // also have a real width.
    EXPECT_GT(cell->frame().width(), 40);
    EXPECT_EQ(cell->selectLayer()->borderColor(), ZRPhotoSelectionCell::highlightColor);
    EXPECT_EQ(cell->selectLayer()->borderWidth(), 4);
    cropAsOpened();
    auto* composer = waitForTopScreen<SubmissionViewController>();
    ASSERT_TRUE(composer);
    EXPECT_TRUE(waitFor([&] { return composer->model() && composer->model()->contentImage; }));
}

// The submit tab's picture sheet by the keyboard alone: Return on the image button, Return on
// the card's Allow, and Escape closes the sheet as a tap above its panel does, a cancelled
// choice.
TEST_F(MediaPickerJourneyTest, EscapeClosesThePictureSheetOpenedByKeys) {
    auto* landing = openSubmitTab();
    ASSERT_TRUE(landing);
    window()->layoutIfNeeded();
    // Return acts on the focused view, so the ring has to reach the button before the key is
    // pressed.
    ASSERT_TRUE(pressUntil([&] { return focusedView() == landing->imageButton(); }));
    pressKey(Qt::Key_Return);
    auto* card = waitForTopScreen<MediaAccessPermissionsViewController>();
    ASSERT_TRUE(card && waitFor([&] { return card->isAppeared(); }));
    // Lets the card come to rest before keys move the focus on it; the same is done for the picker
    // before Escape.
    testsupport::settle();
    ASSERT_TRUE(pressUntil([&] { return focusedView() == card->allowButton(); }));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForPicker());
    testsupport::settle();
    // Taken just before Escape, so only a cancel caused by that key can count.
    const qsizetype cancels = testsupport::queuedAnalyticsEvents(u"Submit:Cancel:tap"_qs).size();
    pressKey(Qt::Key_Escape);
    // Looks for the sheet anywhere under the root controller, not just on top, so a sheet left
    // behind another screen would still fail the test.
    EXPECT_TRUE(waitFor([&] { return !shownController<MediaParentViewController>(root()); }));
    EXPECT_TRUE(nextEvent(u"Submit:Cancel:tap"_qs, cancels));
}

} // namespace
