// The profile edit screen against the test service: a picture chosen in the avatar picker (after
// the permission card, cropped square) is shrunk, shown and uploaded after the update; a failed
// save keeps the edits with the error in the banner; the buttons wait while a save runs; the
// privacy events.
#include "tests/shell/ShellEnvironment.h"

#include "Controllers/MediaPicker/ImageCropViewController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsViewController.h"
#include "Controllers/MediaPicker/SubmissionPhotosViewController.h"
#include "Controllers/ProfileEdit/ProfileEditViewController.h"
#include "Lib/SessionCache.h"
#include "Views/ProfileEdit/ProfileEditSwitchTableViewCell.h"
#include "Views/ZRStatusBarAlertView.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/TemporaryMediaLibrary.h"
#include "tests/support/TestServiceValues.h"

using namespace ferrolin;
using namespace shelltest;

namespace {

// Keeps each outcome the edit screen reports, in order of arrival, so a test can check both that
// one came and that another did not. A failure without an error object still adds an entry, as the
// list holds optionals.
class RecordingOwner : public ProfileEditViewControllerDelegate {
public:
    void profileEditDidSave(const ProfileModel& profile, ProfileEditViewController&) override {
        saved.push_back(profile);
    }
    void profileEditDidFail(const ProfileModel&, const std::optional<ZRAPIError>& error,
                            ProfileEditViewController&) override {
        failures.push_back(error);
    }
    void profileEditDidCancel(ProfileEditViewController&) override { ++cancels; }

    std::vector<ProfileModel> saved;
    std::vector<std::optional<ZRAPIError>> failures;
    int cancels = 0;
};

class ProfileEditScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AppDelegate::setupAnalytics();
        signInToSeededProgram(101);
    }
    // Google Test runs this also after an ASSERT has ended a test early, so an answer set up with
    // fail() does not reach the next test.
    void TearDown() override {
        service().clearFailures();
        ShellTest::TearDown();
    }
    /// The edit screen of the seeded member, presented over the window's root as the router does.
    ProfileEditViewController* showEditor() {
        showIdleWindow();
        // The id 5 returns in the request paths the tests expect, and private_profile starts false
        // so that switchToPrivate makes a real change.
        const auto profile = ProfileModel::fromJSON(QJsonObject{
            {u"profiles"_qs,
             QJsonArray{QJsonObject{{u"user_id"_qs, 5},
                                    {u"first_name"_qs, u"Dana"_qs},
                                    {u"last_name"_qs, u"Moreno"_qs},
                                    {u"display_name"_qs, u"dana"_qs},
                                    {u"private_profile"_qs, false},
                                    {u"avatar"_qs, QJsonObject{{u"color"_qs, u"#4A90E2"_qs}}}}}}});
        editor = ProfileEditViewController::make(*profile, owner);
        root()->present(std::make_shared<ui::NavigationController>(editor), false);
        // The table view is checked before it is asked for a cell, as it may not exist yet. The
        // tests go on to use cells, so the first row must be there.
        EXPECT_TRUE(waitFor([&] {
            return editor->tableView() && editor->tableView()->cellForRow(ui::IndexPath{0, 0});
        }));
        return editor.get();
    }
    void switchToPrivate() {
        qobject_cast<ProfileEditSwitchTableViewCell*>(
            editor->viewModel()->cell(ProfileField::isPrivate))
            ->switcher()
            ->setOn(true);
    }
    bool isShown() const { return root()->presentedViewController() != nullptr; }

    std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
    // Held here as well as by the navigation controller, so the pointer from showEditor stays
    // valid after the screen is dismissed.
    std::shared_ptr<ProfileEditViewController> editor;
};

TEST_F(ProfileEditScreenTest, AChosenPictureIsShrunkShownAndUploadedAfterTheUpdate) {
    testsupport::TemporaryMediaLibrary library;
    // Wider than it is high, so the square crop further down has to cut something off.
    library.addPicture(u"holiday.png"_qs, {600, 400}, QColor(10, 120, 200),
                       QDateTime::currentDateTimeUtc());
    showEditor();
    switchToPrivate();
    // Counted before the save, so that the lookup at the end can pass over events queued earlier.
    const qsizetype optIns = queuedEvents(u"Profile:Edit:PrivacyOptIn:success"_qs).size();

    // The first time, the member allows the library on the card; the picker opens square.
    editor->avatarHeaderViewDidTapUpload(editor->avatarHeaderView());
    MediaAccessPermissionsViewController* card = nullptr;
    // While another screen is on top the cast gives null and the wait goes on; once it succeeds,
    // card points to the screen that the lines below use.
    ASSERT_TRUE(waitFor([&] {
        card = dynamic_cast<MediaAccessPermissionsViewController*>(
            ui::ViewController::topMostVisible(root()));
        return card && card->isAppeared();
    }));
    card->allowButtonTapped();
    SubmissionPhotosViewController* picker = nullptr;
    // Having appeared is not enough: the picker must show a cell too, since the selection below
    // names its first item.
    ASSERT_TRUE(waitFor([&] {
        picker = dynamic_cast<SubmissionPhotosViewController*>(
            ui::ViewController::topMostVisible(root()));
        return picker && picker->isAppeared() && !picker->collectionView()->visibleCells().empty();
    }));
    EXPECT_EQ(picker->cropAspectRatio(), CropAspectRatioPreset::square);
    picker->didSelectItem(ui::IndexPath{0, 0});
    ImageCropViewController* crop = nullptr;
    ASSERT_TRUE(waitFor([&] {
        crop = dynamic_cast<ImageCropViewController*>(ui::ViewController::topMostVisible(root()));
        return crop && crop->isAppeared();
    }));
    // The 600 by 400 picture gives a centred square with sides of 400: x is (600 - 400) / 2 = 100
    // and y is 0. Unshrunk, the result would still be 400 wide, against the limit of 180 checked
    // below.
    EXPECT_EQ(crop->cropRect(), QRect(100, 0, 400, 400));
    crop->doneTapped();
    ASSERT_TRUE(
        waitFor([&] { return editor->avatarHeaderView()->changedAvatarImage().has_value(); }));
    EXPECT_LE(editor->avatarHeaderView()->changedAvatarImage()->size().width(), 180);

    editor->doneButtonTapped();
    // No wait stands between the tap and these checks, so the buttons have to be off by the time
    // doneButtonTapped returns.
    EXPECT_FALSE(editor->doneButton()->isEnabled());
    EXPECT_FALSE(editor->cancelButton()->isEnabled());
    // Calls the handler directly, past the disabled button, so the handler itself has to ignore
    // the tap.
    editor->cancelButtonTapped();
    EXPECT_EQ(owner->cancels, 0) << "Cancel waits for the save";
    ASSERT_TRUE(waitFor([&] { return !isShown(); }));
    ASSERT_EQ(owner->saved.size(), 1u);
    const auto sent = service().requests();
    // On a shorter list the unsigned size() - 2 below would wrap around. Only the last two
    // requests are compared, so earlier ones do not matter.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].method + " " + sent[sent.size() - 2].path,
              "PUT /api/v2/profiles/5");
    EXPECT_EQ(sent.back().method + " " + sent.back().path, "POST /api/v2/profiles/5/avatar");
    EXPECT_NE(sent.back().body.find(R"(name="avatar"; filename="image.jpg")"), std::string::npos);
    const auto event =
        testsupport::nextQueuedAnalyticsEvent(u"Profile:Edit:PrivacyOptIn:success"_qs, optIns);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->value(u"profile_id"_qs).toInt(), 5);
    EXPECT_EQ(event->value(u"location"_qs).toString(), u"personal_profile"_qs);
}

TEST_F(ProfileEditScreenTest, AFailedSaveKeepsTheEditsAndReportsTheError) {
    // The title in this JSON is the text that the banner and the event's error_type must show
    // further down, and 422 must come back as its status_code.
    service().fail("PUT", "/api/v2/profiles/5",
                   testsupport::failure(testservice::Failure::Kind::Status, 422,
                                        R"({"errors":[{"title":"Phone is invalid","code":422}]})"));
    showEditor();
    switchToPrivate();
    const qsizetype errors = queuedEvents(u"Profile:Settings:PrivacyOptIn:error"_qs).size();
    editor->doneButtonTapped();
    ASSERT_TRUE(waitFor([&] { return !owner->failures.empty(); }));
    EXPECT_TRUE(isShown());
    EXPECT_TRUE(editor->doneButton()->isEnabled());
    EXPECT_TRUE(editor->cancelButton()->isEnabled());
    ASSERT_TRUE(editor->errorBanner());
    EXPECT_EQ(editor->errorBanner()->label()->text(), u"Phone is invalid"_qs);
    const auto event =
        testsupport::nextQueuedAnalyticsEvent(u"Profile:Settings:PrivacyOptIn:error"_qs, errors);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->value(u"status_code"_qs).toInt(), 422);
    EXPECT_EQ(event->value(u"error_type"_qs).toString(), u"Phone is invalid"_qs);

    // An emptied display name is refused before anything is sent.
    service().clearRequests();
    editor->viewModel()->cell(ProfileField::displayName);
    qobject_cast<ProfileEditTextFieldTableViewCell*>(
        editor->viewModel()->cell(ProfileField::displayName))
        ->textField()
        ->setText(QString());
    editor->doneButtonTapped();
    ASSERT_TRUE(waitFor([&] { return owner->failures.size() == 2; }));
    EXPECT_EQ(editor->errorBanner()->label()->text(), u"Display Name is required"_qs);
    EXPECT_TRUE(service().requests().empty());

    // No save is running now, so Cancel reaches the owner at once, unlike in the test above, where
    // it was ignored during the save.
    editor->cancelButtonTapped();
    EXPECT_EQ(owner->cancels, 1);
    EXPECT_TRUE(waitFor([&] { return !isShown(); }));
}

// The profile's fields were stored, but a picture that did not go up is a failed save: the
// screen stays open with the service's reason, and nobody is told it was saved.
TEST_F(ProfileEditScreenTest, APictureThatFailsFailsTheSaveAndLeavesTheScreenOpen) {
    // Only the POST of the picture is made to fail; the PUT of the fields is left alone, so the
    // error comes from the second step of the save.
    service().fail(
        "POST", "/api/v2/profiles/5/avatar",
        testsupport::failure(testservice::Failure::Kind::Status, 413,
                             R"({"errors":[{"title":"Picture too large","code":413}]})"));
    showEditor();
    // Hands the picture over directly, without the card, the picker and the crop that the first
    // test goes through.
    editor->didSelectPhoto(ui::Image::filled(ui::Color(0, 0, 0), QSizeF(40, 40)));
    // The save must not start before the header holds the picture, or there would be nothing to
    // upload.
    ASSERT_TRUE(
        waitFor([&] { return editor->avatarHeaderView()->changedAvatarImage().has_value(); }));
    editor->doneButtonTapped();
    ASSERT_TRUE(waitFor([&] { return !owner->failures.empty(); }));
    EXPECT_TRUE(owner->saved.empty());
    EXPECT_TRUE(isShown());
    EXPECT_TRUE(editor->doneButton()->isEnabled());
    ASSERT_TRUE(editor->errorBanner());
    EXPECT_EQ(editor->errorBanner()->label()->text(), u"Picture too large"_qs);
}

} // namespace
