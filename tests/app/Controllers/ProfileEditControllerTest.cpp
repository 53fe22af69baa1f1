// Saving an edited profile against the test service: the order of the requests (update, then
// the picture under the updated profile's id), what each sends, and what the delegate hears.
#include "Controllers/ProfileEdit/ProfileEditController.h"
#include "API/ProfileAPI.h"
#include "API/ZRAPIClient.h"
#include "Lib/SessionCache.h"
#include "Models/Program.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace ferrolin;
using testsupport::answer;

namespace {

// Keeps copies of what the controller reported. Both outcomes raise the same counter, so a test
// can wait for either and then look at which profile was filled in. Nothing is cleared between
// saves: a test that saves twice resets what it needs.
class RecordingDelegate : public ProfileEditControllerDelegate {
public:
    void profileSaved(const ProfileModel& profile, ProfileEditController&) override {
        saved = profile;
        ++calls;
    }
    void profileSaveFailed(const ProfileModel& profile, const std::optional<ZRAPIError>& error,
                           ProfileEditController&) override {
        failed = profile;
        // The parameter hides the member of the same name, so this-> is required here.
        this->error = error;
        ++calls;
    }

    int calls = 0;
    std::optional<ProfileModel> saved;
    std::optional<ProfileModel> failed;
    std::optional<ZRAPIError> error;
};

// The display name is the one field the tests vary, since a save depends on it. The last name
// differs from the one the service answers with, which tells the submitted profile from the stored
// one.
ProfileModel editedProfile(std::optional<QString> displayName) {
    return ProfileModel(
        5, u"dana@northwind.example"_qs, u"Dana"_qs, u"Moreno-Silva"_qs, u"Lisbon"_qs, std::nullopt,
        u"1100-148"_qs, std::nullopt, u"Head of communications"_qs,
        QDateTime(QDate(2019, 3, 7), QTime(0, 0), Qt::UTC), std::nullopt,
        AvatarModel(std::nullopt, ui::Color(74, 144, 226)), true, std::move(displayName));
}

// The service's answer to an update. Its last name "Stored" was never submitted, so a delegate
// that receives it was given the answer and not the edited profile.
const char* storedProfile = R"({"profiles":[{"user_id":5,"first_name":"Dana",
    "last_name":"Stored","display_name":"dana","private_profile":true,
    "avatar":{"color":"#4A90E2","url":"http://127.0.0.1/a.png"}}]})";

class ProfileEditControllerTest : public testsupport::ContainerTest {
protected:
    // Starts the service, sets up the session and a successful update, then builds the controller.
    // Each test adds or replaces routes for the case it needs.
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        session.setSessionId(u"s-1"_qs);
        // The id given here as the text "101" appears in the update's body as the number 101.
        session.setProgram(
            *Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                           {u"default_content_channel_id"_qs, u"1001"_qs},
                                           {u"slug"_qs, u"northwind"_qs}}));
        // The default answer for the update. A test that routes the same method and path again
        // replaces it.
        service.route("PUT", "/api/v2/profiles/5", [](const testservice::RecordedRequest&) {
            return answer(200, storedProfile);
        });
        // The address is read after the service has started.
        const QUrl base(QString::fromStdString(service.baseUrl() + "/api/v2"));
        controller = std::make_shared<ProfileEditController>(std::make_shared<ProfileAPI>(
            std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr),
            session));
        controller->setDelegate(delegate);
    }

    // Starts a save and waits until the delegate has heard of either outcome; the result is false
    // if that doesn't happen in time. It returns at once if the counter is already above zero, so
    // a second save in one test needs the counter reset first.
    bool save(const ProfileModel& profile, const std::optional<ui::Image>& image = std::nullopt) {
        controller->saveProfile(profile, image);
        return testsupport::waitFor([&] { return delegate->calls > 0; });
    }

    // Members are destroyed in reverse order, so the fixture lets go of its controller before the
    // delegate, the session and the service.
    testservice::TestService service;
    SessionCache session;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<ProfileEditController> controller;
};

TEST_F(ProfileEditControllerTest, WithoutAPictureOnlyTheUpdateIsSentAndTheStoredProfileReported) {
    ASSERT_TRUE(save(editedProfile(u"dana"_qs)));
    ASSERT_TRUE(delegate->saved);
    EXPECT_EQ(delegate->saved->userId, 5);
    EXPECT_EQ(delegate->saved->lastName, u"Stored"_qs);
    const auto sent = service.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "PUT");
    // Both sides are parsed, so key order and spacing don't matter, but a missing or additional
    // key does. The start date is sent as seconds: midnight UTC on 7 March 2019 is 1551916800. The
    // missing birthdate is sent as an empty text, while the city and the e-mail are not sent at
    // all.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].body)).object(),
              QJsonDocument::fromJson(R"({"program_id":101,"first_name":"Dana",
                  "last_name":"Moreno-Silva","display_name":"dana","postal_code":"1100-148",
                  "job_title":"Head of communications","start_date":1551916800,
                  "birthdate":"","private_profile":true})")
                  .object());
}

TEST_F(ProfileEditControllerTest, APictureGoesAsJpegUnderTheUpdatedProfilesIdAfterTheUpdate) {
    service.route("POST", "/api/v2/profiles/5/avatar",
                  [](const testservice::RecordedRequest&) { return answer(200, "{}"); });
    ASSERT_TRUE(
        save(editedProfile(u"dana"_qs), ui::Image::filled(ui::Color(200, 10, 10), QSizeF(20, 20))));
    ASSERT_TRUE(delegate->saved);
    // The order of this list is what shows that the picture came after the update.
    const auto sent = service.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method + " " + sent[0].path, "PUT /api/v2/profiles/5");
    EXPECT_EQ(sent[1].method + " " + sent[1].path, "POST /api/v2/profiles/5/avatar");
    // The search for the bytes FF D8 FF, with which JPEG data begins, starts at the part's header,
    // so a match earlier in the body doesn't count.
    const std::size_t part = sent[1].body.find("Content-Type: image/jpeg");
    ASSERT_NE(part, std::string::npos);
    EXPECT_NE(sent[1].body.find("\xFF\xD8\xFF", part), std::string::npos) << "JPEG data";
}

TEST_F(ProfileEditControllerTest, AFailedOrUnencodablePictureFailsTheSaveAfterTheUpdate) {
    service.route("POST", "/api/v2/profiles/5/avatar", [](const testservice::RecordedRequest&) {
        return answer(500, R"({"errors":[{"title":"Avatar too large","code":9}]})");
    });
    // The update still succeeds through the route from SetUp; the upload alone is refused.
    ASSERT_TRUE(save(editedProfile(u"dana"_qs), ui::Image::filled(ui::Color(0, 0, 0))));
    EXPECT_FALSE(delegate->saved);
    ASSERT_TRUE(delegate->failed);
    EXPECT_EQ(delegate->failed->lastName, u"Moreno-Silva"_qs) << "the profile that was to be saved";
    ASSERT_TRUE(delegate->error);
    EXPECT_EQ(delegate->error->title(), u"Avatar too large"_qs);
    // The update had already gone through, and the failed picture doesn't cause it to be sent
    // again.
    EXPECT_EQ(service.requestsTo("PUT", "/api/v2/profiles/5").size(), 1u);

    // A picture that gives no JPEG data fails without an error of the service's.
    delegate->calls = 0;
    // The error of the first save is left in place, so its absence below shows that the delegate
    // was called with no error.
    delegate->failed.reset();
    ASSERT_TRUE(save(editedProfile(u"dana"_qs), ui::Image()));
    EXPECT_FALSE(delegate->saved);
    ASSERT_TRUE(delegate->failed);
    EXPECT_FALSE(delegate->error);
    // The one upload counted here belongs to the first save. The picture without data was never
    // sent.
    EXPECT_EQ(service.requestsTo("POST", "/api/v2/profiles/5/avatar").size(), 1u);
}

TEST_F(ProfileEditControllerTest, AMissingOrEmptyDisplayNameSendsNothingAndBlanksCountAsAName) {
    // A missing name and an empty one take the same path and are both refused.
    for (const std::optional<QString>& name :
         {std::optional<QString>(), std::optional(QString())}) {
        delegate->calls = 0;
        ASSERT_TRUE(save(editedProfile(name)));
        ASSERT_TRUE(delegate->failed);
        EXPECT_EQ(delegate->failed->lastName, u"Moreno-Silva"_qs);
        ASSERT_TRUE(delegate->error);
        EXPECT_EQ(delegate->error->title(), u"Display Name is required"_qs);
        // The error is made by the app and not by an answer of the service, so status and code
        // both hold -1.
        EXPECT_EQ(delegate->error->status(), -1);
        EXPECT_EQ(delegate->error->code(), -1);
    }
    // The name is checked before the update, so neither refused save reached the service.
    EXPECT_TRUE(service.requests().empty());
    delegate->calls = 0;
    // Two blanks are not trimmed away, so the name counts as given and the save goes through.
    ASSERT_TRUE(save(editedProfile(u"  "_qs)));
    EXPECT_TRUE(delegate->saved);
}

TEST_F(ProfileEditControllerTest, AFailedUpdateReportsTheServicesErrorAndSendsNoPicture) {
    // Takes the place of the successful answer set in SetUp. No avatar route is needed because no
    // upload may follow.
    service.route("PUT", "/api/v2/profiles/5", [](const testservice::RecordedRequest&) {
        return answer(422, R"({"errors":[{"title":"Phone number is invalid","code":422}]})");
    });
    ASSERT_TRUE(save(editedProfile(u"dana"_qs), ui::Image::filled(ui::Color(0, 0, 0))));
    ASSERT_TRUE(delegate->error);
    EXPECT_EQ(delegate->error->title(), u"Phone number is invalid"_qs);
    EXPECT_EQ(delegate->error->status(), 422);
    // The one request is the refused update.
    EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(ProfileEditControllerTest, ADelegateGoneBeforeTheAnswerHearsNothingAndNothingFails) {
    // Called directly because save() would wait on the delegate, which is released before an
    // answer is handled.
    controller->saveProfile(editedProfile(u"dana"_qs), std::nullopt);
    // A weak reference, so that watching the delegate doesn't keep it alive.
    const std::weak_ptr<RecordingDelegate> gone = delegate;
    delegate.reset();
    controller.reset();
    // Releasing the controller doesn't cancel the request: the service still finishes its
    // response.
    ASSERT_TRUE(testsupport::waitFor([&] { return service.finishedResponses() == 1; }));
    // The answer may still have to pass through queued calls, so these get a chance to run before
    // the test ends. A call to the released delegate would show up here.
    EXPECT_TRUE(testsupport::waitForQueuedCalls(3));
    EXPECT_TRUE(gone.expired());
}

} // namespace
