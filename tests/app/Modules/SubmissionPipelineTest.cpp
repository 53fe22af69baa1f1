// The upload pipeline with the real submission client against the test service: the exact
// requests of each kind of post, the states it publishes in order, the list of uploads it
// tells its delegate about, and stop, cancel and retry at each stage.
#include "API/SubmissionAPI.h"
#include "API/ZRAPIClient.h"
#include "Extensions/MediaUtilities.h"
#include "Lib/SessionCache.h"
#include "Models/Program.h"
#include "Modules/Submission/SubmissionController.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/GeneratedClip.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace ferrolin;
using testservice::Failure;
using testsupport::failure;
using testsupport::waitFor;
using testsupport::waitForQueuedCalls;
using Kind = SubmissionState::Kind;

namespace {

// Submits posts through the real controller and client and compares what went over the wire with
// what the app was told. An outcome reaches the fixture by three routes: notifications fill
// `states`, the completion fills `completions`, and the delegate records changes to the list of
// uploads. The recorded requests of the test service give the other side. Tests that submit more
// than once clear `completions` between posts, since completed() looks only for a non-empty list.
// The video tests add generated clips and check which files on disk remain.
Program pipelineProgram() {
    // The ids are strings here, while the request bodies checked below carry the program as the
    // number 101.
    return *Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                          {u"default_content_channel_id"_qs, u"1001"_qs},
                                          {u"slug"_qs, u"northwind"_qs},
                                          {u"name"_qs, u"Northwind Voices"_qs}});
}

// Keeps the size of the list and the flag from each call, in order. A post that goes through
// leaves {1, true} when it is registered and {0, false} when it is removed.
struct RecordingDelegate : SubmissionControllerDelegate {
    void submissionItemsDidChange(const QList<SubmissionContent>& items, bool itemAdded) override {
        calls.push_back({int(items.size()), itemAdded});
    }
    std::vector<std::pair<int, bool>> calls;
};

// Each call makes a new id, so a retry has to pass the same object again; a second post() would be
// a different upload. The channel ids are one string, space included, and are expected unchanged
// in the request.
SubmissionContent post(SubmissionContentType type) {
    SubmissionContent content;
    content.id = QUuid::createUuid();
    content.type = type;
    content.channelIds = u"1001, 1002"_qs;
    return content;
}

// A body that is not a JSON object reads as an empty object, so checking that a key is absent
// means something only beside a check for a key that is present.
QJsonObject jsonBody(const testservice::RecordedRequest& request) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

class SubmissionPipelineTest : public testsupport::ContainerTest {
protected:
    // The session here is the fixture's own, not the shared instance, so TearDown has no session
    // to reset. The delegate and the observer are attached before a test can submit, so the first
    // state and the first list change are recorded too.
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        session.setSessionId(u"s-1"_qs);
        session.setProgram(pipelineProgram());
        const QUrl base(QString::fromStdString(service.baseUrl() + "/api/v2"));
        client =
            std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr);
        api = std::make_shared<SubmissionAPI>(client, session);
        pipeline = std::make_shared<SubmissionController>(api, session);
        pipeline->setDelegate(delegate);
        token = foundation::NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(SubmissionController::Constants::stateChangedNotification), nullptr,
            [this](const foundation::Notification& note) {
                // Stored in the order of publication together with the post's id, so tests can
                // check the sequence as well as which post a state belongs to.
                states.push_back(
                    {note.userInfo
                         .value(QString::fromLatin1(SubmissionController::Constants::idKey))
                         .toString(),
                     note.userInfo
                         .value(QString::fromLatin1(SubmissionController::Constants::stateKey))
                         .value<SubmissionState>()});
            });
    }
    void TearDown() override {
        // The observer's closure holds a bare pointer to this fixture, so it has to be removed
        // before the fixture is destroyed.
        foundation::NotificationCenter::defaultCenter().removeObserver(token);
    }

    /// Submits `content`, keeping what its completion reports.
    void submit(const SubmissionContent& content) {
        // An empty optional means the post went through. The completion can run before
        // submitContent returns, as it does for a post refused for want of a program.
        pipeline->submitContent(content, [this](const std::optional<ZRAPIError>& error) {
            completions.push_back(error);
        });
    }
    bool completed() {
        // True once a completion has run, whether with success or with an error, so callers still
        // check which it was. The raised limit leaves room for compressing a video.
        return waitFor([this] { return !completions.empty(); }, 120000);
    }
    /// The kinds of the states published, progress reports folded into one.
    std::vector<Kind> stateKinds() const {
        std::vector<Kind> kinds;
        // Only a repeated videoUploading is dropped. Compressing, three progress reports and
        // submitting give three kinds, whereas submitting published twice stays twice and fails
        // the comparison.
        for (const auto& [id, state] : states)
            if (kinds.empty() || kinds.back() != state.kind || state.kind != Kind::videoUploading)
                kinds.push_back(state.kind);
        return kinds;
    }
    // The clip is written into the test container's home, so it counts as a member's own file and
    // not as a copy made by the app.
    QString clip(const QString& name) {
        const QString path = QDir(container.homePath()).filePath(name);
        EXPECT_TRUE(testsupport::generateClip(path, 2, 1920, 1080));
        return path;
    }
    /// The requests of `method` whose path starts with `prefix`.
    std::vector<testservice::RecordedRequest> sentTo(const std::string& method,
                                                     const std::string& prefix) const {
        std::vector<testservice::RecordedRequest> matching;
        // rfind with position 0 can match only at the start of the path, which makes it a prefix
        // test.
        for (const testservice::RecordedRequest& request : service.requests())
            if (request.method == method && request.path.rfind(prefix, 0) == 0)
                matching.push_back(request);
        return matching;
    }
    // The folder is worked out from the post itself, so it can be asked for again after the upload
    // has ended, to check that nothing is left there.
    QDir videoFolder(const SubmissionContent& content) const {
        return QDir(content.compressedVideoDirectory()->toLocalFile());
    }

    // Declared first and so destroyed last, after the client and the controller that talk to it.
    testservice::TestService service;
    SessionCache session;
    std::shared_ptr<ZRAPIClient> client;
    std::shared_ptr<SubmissionAPI> api;
    std::shared_ptr<SubmissionController> pipeline;
    // Shared with the tests, which read its calls and clear them between the posts of one test.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    foundation::NotificationCenter::ObserverToken token = 0;
    std::vector<std::pair<QString, SubmissionState>> states;
    std::vector<std::optional<ZRAPIError>> completions;
};

TEST_F(SubmissionPipelineTest, ANoteIsPostedAsJsonThroughCompressingAndSubmitting) {
    SubmissionContent note = post(SubmissionContentType::note);
    note.title = u"Harbour lunch"_qs;
    note.description = u"Fish on Friday"_qs;
    note.noteColor = u"0x4a93c6"_qs;
    submit(note);
    // Read without waiting: the post has to be in the list by the time submitContent returns.
    ASSERT_EQ(delegate->calls, (std::vector<std::pair<int, bool>>{{1, true}}))
        << "registered before the call returns";
    ASSERT_TRUE(completed());
    EXPECT_FALSE(completions.front());
    // A note has no videoUploading state, though it still passes through compressing.
    EXPECT_EQ(stateKinds(), (std::vector<Kind>{Kind::compressing, Kind::submitting}));
    EXPECT_EQ(states.front().first, note.uuidString());
    // The second call reports the empty list, with the flag false because the change is a removal.
    EXPECT_EQ(delegate->calls, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}}));
    EXPECT_TRUE(pipeline->items().isEmpty());

    EXPECT_TRUE(sentTo("GET", "/api/v2/submissions/video_upload_url/").empty());
    const auto sent = service.requestsTo("POST", "/api/v2/submissions");
    ASSERT_EQ(sent.size(), 1u);
    // The whole object is compared, so an unexpected extra field fails as surely as a missing one.
    EXPECT_EQ(jsonBody(sent[0]), (QJsonObject{{u"program"_qs, 101},
                                              {u"content_channel_ids_list"_qs, u"1001, 1002"_qs},
                                              {u"title"_qs, u"Harbour lunch"_qs},
                                              {u"description"_qs, u"Fish on Friday"_qs},
                                              {u"content_type"_qs, u"note"_qs},
                                              {u"color"_qs, u"0x4a93c6"_qs}}));
}

TEST_F(SubmissionPipelineTest, ALinkIsPreviewedThenPostedWithItsAddressAndThumbnail) {
    std::optional<ZRShareExtLinkPreviewModel> preview;
    std::optional<ZRAPIError> previewError;
    int previews = 0;
    // Spaces on both sides and no scheme: the client must pass the text on untouched and leave its
    // reading to the service.
    api->getPreviewForUrl(u" northwind.example/news "_qs,
                          [&](const auto& model, const auto& error) {
                              ++previews;
                              preview = model;
                              previewError = error;
                          });
    // Waits for the callback itself and not for a preview, so an error ends the wait too and its
    // title is printed by the next assertion.
    ASSERT_TRUE(waitFor([&] { return previews > 0; }));
    ASSERT_TRUE(preview) << (previewError ? previewError->title().toStdString() : "");
    EXPECT_EQ(preview->title, u"Lisbon harbour depot opens"_qs);
    EXPECT_TRUE(preview->croppedImageUrl);
    const auto asked = service.requestsTo("POST", "/api/v2/link_previews");
    ASSERT_EQ(asked.size(), 1u);
    const QJsonObject parameters = jsonBody(asked[0]);
    EXPECT_EQ(parameters.value(u"url").toString(), u" northwind.example/news "_qs) << "as typed";
    EXPECT_EQ(parameters.value(u"program"), QJsonValue(101));
    EXPECT_TRUE(parameters.value(u"width").isString());

    // An empty address is refused on the spot. The count is read without a wait, so a callback
    // delivered later would fail the test.
    int empties = 0;
    api->getPreviewForUrl(QString(), [&](const auto& model, const auto& error) {
        ++empties;
        EXPECT_FALSE(model);
        EXPECT_EQ(error->title(), ZRAPIError::incorrectRequestError().title());
    });
    EXPECT_EQ(empties, 1) << "before the call returns";

    // The post is built from the preview's own values, as a member accepting the preview would
    // send it, so the body can be compared with them.
    SubmissionContent link = post(SubmissionContentType::link);
    link.title = preview->title;
    link.linkSubmissionUrlString = preview->url.toString();
    link.imageThumbnailUrlString = preview->croppedImageUrl->toString();
    submit(link);
    ASSERT_TRUE(completed());
    EXPECT_FALSE(completions.front());
    const QJsonObject body = jsonBody(service.requestsTo("POST", "/api/v2/submissions").at(0));
    EXPECT_EQ(body.value(u"url").toString(), preview->url.toString());
    EXPECT_EQ(body.value(u"thumbnail_url").toString(), preview->croppedImageUrl->toString());
    EXPECT_FALSE(body.contains(u"content_type")) << "links send no content type";
    EXPECT_FALSE(body.contains(u"description")) << "absent fields are left out";
}

TEST_F(SubmissionPipelineTest, APhotoIsEncodedAsJpegAndSentAsTheImagePart) {
    // A photo goes as multipart form data instead of JSON, so its body is searched as text and not
    // parsed.
    SubmissionContent photo = post(SubmissionContentType::image);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    photo.image = picture;
    photo.description = u"Quay at dawn"_qs;
    submit(photo);
    ASSERT_TRUE(completed());
    EXPECT_FALSE(completions.front());
    EXPECT_EQ(stateKinds(), (std::vector<Kind>{Kind::compressing, Kind::submitting}));

    const auto sent = service.requestsTo("POST", "/api/v2/submissions");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].header("content-type").find("multipart/form-data"), std::string::npos);
    const std::string& body = sent[0].body;
    EXPECT_NE(body.find(R"(name="image"; filename="image.jpg")"), std::string::npos);
    EXPECT_NE(body.find("Content-Type: image/jpeg"), std::string::npos);
    EXPECT_NE(body.find(R"(name="description")"), std::string::npos);
    EXPECT_EQ(body.find(R"(name="content_type")"), std::string::npos);
    // The part's bytes are a JPEG of the picture.
    const size_t start = body.find("\xFF\xD8");
    // FF D8 is the marker that opens a JPEG. Without it there would be no valid offset to cut the
    // body at.
    ASSERT_NE(start, std::string::npos);
    // The cut runs to the end of the body, so the closing multipart boundary follows the picture.
    // That does no harm, because reader.size() needs just the JPEG header.
    QByteArray jpeg = QByteArray::fromStdString(body.substr(start));
    QBuffer buffer(&jpeg);
    QImageReader reader(&buffer, "jpeg");
    // The same 40 by 30 as the source, so a small picture is not resized on the way.
    EXPECT_EQ(reader.size(), QSize(40, 30));
}

TEST_F(SubmissionPipelineTest, AVideoIsCompressedUploadedWithProgressThenPosted) {
    SubmissionContent video = post(SubmissionContentType::video);
    // The space and the question mark are there for the address request: they must become %20 and
    // %3F, since a bare question mark would end the path and begin the query.
    video.originalVideoPath = QUrl::fromLocalFile(clip(u"harbour walk?.mov"_qs));
    video.fileName = u"harbour walk?.mov"_qs;
    submit(video);
    ASSERT_TRUE(completed());
    ASSERT_FALSE(completions.front()) << completions.front()->title().toStdString();
    // The progress reports are folded into one entry, so the expected list does not depend on how
    // many were published.
    EXPECT_EQ(stateKinds(),
              (std::vector<Kind>{Kind::compressing, Kind::videoUploading, Kind::submitting}));

    const auto addresses = sentTo("GET", "/api/v2/submissions/video_upload_url/");
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(addresses[0].path, "/api/v2/submissions/video_upload_url/harbour%20walk%3F.mov")
        << "the file name is one segment";
    EXPECT_EQ(addresses[0].queryItems.find("program_id")->second, "101");
    const auto uploads = sentTo("PUT", "/uploads/videos/");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(uploads[0].header("authorization").empty()) << "the store gets no session";
    // An MP4 or QuickTime file opens with a four-byte box size followed by the box type, so "ftyp"
    // at offset 4 shows that a real movie was sent.
    EXPECT_EQ(uploads[0].body.substr(4, 4), "ftyp");
    // Searches backwards for the last progress report, because submitting is published after it.
    // The final return only gives the lambda a result when there is no such report.
    const SubmissionState& last = [&]() -> const SubmissionState& {
        for (auto state = states.rbegin(); state != states.rend(); ++state)
            if (state->second.kind == Kind::videoUploading)
                return state->second;
        return states.back().second;
    }();
    // The last report must have completed equal to total, and both equal to the bytes the service
    // received, so progress ends at exactly the full size.
    EXPECT_EQ(last.completedBytes, qint64(uploads[0].body.size()));
    EXPECT_EQ(last.totalBytes, qint64(uploads[0].body.size()));
    const QJsonObject body = jsonBody(service.requestsTo("POST", "/api/v2/submissions").at(0));
    EXPECT_EQ(body.value(u"content_type").toString(), u"video"_qs);
    // The post names the address the video was uploaded to, which ties the submission to the
    // earlier PUT.
    EXPECT_EQ(body.value(u"uploaded_video_url").toString(),
              QString::fromStdString(service.baseUrl() + "/uploads/videos/5f1c2a"));
    EXPECT_FALSE(videoFolder(video).exists()) << "the compressed copy goes once posted";
}

TEST_F(SubmissionPipelineTest, PostsThatCannotBeSentFailWithoutBeingPublished) {
    // No program: refused before the call returns, and nobody hears of it.
    session.setProgram(std::nullopt);
    submit(post(SubmissionContentType::note));
    // Asserted without waiting, since the refusal has to be reported before submitContent returns.
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0]->title(), ZRAPIError::incorrectRequestError().title());
    EXPECT_TRUE(delegate->calls.empty());
    session.setProgram(pipelineProgram());

    // A video post without its file fails rather than posting a video without a video.
    completions.clear();
    // No originalVideoPath is set, so the upload has nothing to compress.
    const SubmissionContent video = post(SubmissionContentType::video);
    submit(video);
    ASSERT_TRUE(completed());
    ASSERT_TRUE(completions.front());
    EXPECT_EQ(completions.front()->title(), ZRAPIError::unknownError().title());
    EXPECT_TRUE(service.requestsTo("POST", "/api/v2/submissions").empty());
    EXPECT_EQ(stateKinds(), (std::vector<Kind>{Kind::compressing, Kind::failed}));
    // One entry, the video: a failed post stays in the list, while the note refused earlier never
    // entered it.
    ASSERT_EQ(pipeline->items().size(), 1);
    ASSERT_TRUE(pipeline->items().front().state);
    EXPECT_EQ(pipeline->items().front().state->kind, Kind::failed);
}

TEST_F(SubmissionPipelineTest, AHostileUploadAddressOrFileNameSendsTheVideoNowhere) {
    // One clip serves all the cases; what changes is the service's answer and the file name.
    const QString source = clip(u"clip.mov"_qs);
    const QString target = QDir::temp().filePath(u"ferrolin-upload-target"_qs);
    // The target lies in the system's temporary folder, outside the test container, so a file left
    // by an earlier run has to go or the check that none was written would fail.
    QFile::remove(target);
    const std::string fileUrl = QUrl::fromLocalFile(target).toString().toStdString();
    // An answer that does not read fails the upload with the reading error, which the member
    // reads as the upload's "Unknown error"; where it failed to read goes to the log, once.
    struct Case {
        const char* name;
        std::string answer;
        QString fileName;
        QString title;
        const char* logged; // where the answer failed to read; nullptr: no reading error
    };
    const QString refused = u"Unexpected API Response Type"_qs;
    const QString unreadable = u"Unknown error"_qs;
    const QString badRequest = u"Unexpected API Request Parameters"_qs;
    // Three outcomes are told apart: an address that reads but is not accepted, or an empty body,
    // is refused; JSON of the wrong shape is a reading error and is logged; a name of dots is a
    // bad request. Those last two cases come with a usable address, so the name alone must cause
    // the failure. As a path segment, ".." would climb to the parent address.
    const Case cases[] = {
        {"a local file", R"({"url":")" + fileUrl + R"("})", u"clip.mov"_qs, refused, nullptr},
        {"another scheme", R"({"url":"ftp://127.0.0.1/x"})", u"clip.mov"_qs, refused, nullptr},
        {"no address", R"({"url":""})", u"clip.mov"_qs, unreadable, "url: Invalid URL string."},
        {"no url", R"({"link":"http://127.0.0.1/x"})", u"clip.mov"_qs, unreadable, "url"},
        {"a url of another type", R"({"url":7})", u"clip.mov"_qs, unreadable, "url:"},
        {"not an object", R"(["x"])", u"clip.mov"_qs, unreadable, "Expected to decode"},
        {"an empty body", "", u"clip.mov"_qs, refused, nullptr},
        {"a name of two dots", R"({"url":"http://127.0.0.1/x"})", u".."_qs, badRequest, nullptr},
        {"a name of one dot", R"({"url":"http://127.0.0.1/x"})", u"."_qs, badRequest, nullptr},
    };
    for (const Case& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        // A new capture for each case, so the count of one reading error covers this case alone.
        LogCapture log;
        service.clearRequests();
        completions.clear();
        // The answer is copied into the handler, because the route stays registered with the
        // service after this pass of the loop.
        service.route("GET", "/api/v2/submissions/video_upload_url/.*",
                      [body = hostile.answer](const testservice::RecordedRequest&) {
                          testservice::Response response;
                          response.body = body;
                          return response;
                      });
        SubmissionContent video = post(SubmissionContentType::video);
        video.originalVideoPath = QUrl::fromLocalFile(source);
        video.fileName = hostile.fileName;
        submit(video);
        ASSERT_TRUE(completed());
        ASSERT_TRUE(completions.front());
        EXPECT_EQ(completions.front()->title(), hostile.title);
        const QStringList readingErrors = log.containing(u"could not be read"_qs);
        if (hostile.logged) {
            EXPECT_EQ(readingErrors.size(), 1) << log.messages().join(u'\n').toStdString();
            EXPECT_TRUE(readingErrors.join(u'\n').contains(QString::fromUtf8(hostile.logged)));
        } else {
            EXPECT_TRUE(readingErrors.isEmpty()) << readingErrors.join(u'\n').toStdString();
        }
        // The prefix "/" matches every path, so a video sent anywhere on this service would be
        // found.
        EXPECT_TRUE(sentTo("PUT", "/").empty());
        EXPECT_TRUE(service.requestsTo("POST", "/api/v2/submissions").empty());
        EXPECT_FALSE(QFile::exists(target));
        ASSERT_FALSE(pipeline->items().isEmpty());
        // Failed posts are not removed between cases and the list grows, so the entry looked at is
        // the last one.
        EXPECT_EQ(pipeline->items().back().state->kind, Kind::failed);
    }
}

/// Where a video post is held up while it is stopped or cancelled.
struct Stage {
    const char* name;
    const char* method;
    // The pattern given to service.fail, while `prefix` is the plain text sentTo compares with the
    // recorded paths.
    const char* path;
    /// The start of the paths it answers.
    const char* prefix;
    /// The state that shows the post has reached the stage.
    Kind reached;
};

// Asking for the upload address has no state of its own: the post still reads as compressing then.
// The state alone therefore cannot show that this stage has been reached.
const Stage stages[] = {
    {"upload address", "GET", "/api/v2/submissions/video_upload_url/.*",
     "/api/v2/submissions/video_upload_url/", Kind::compressing},
    {"upload", "PUT", "/uploads/videos/.*", "/uploads/videos/", Kind::videoUploading},
    {"submission", "POST", "/api/v2/submissions", "/api/v2/submissions", Kind::submitting},
};

TEST_F(SubmissionPipelineTest, AStopOrCancelAtAnyStageEndsTheUploadWithNothingPublishedAfter) {
    const QString source = clip(u"clip.mov"_qs);
    // Two ways to end the upload at three stages make six runs, and stopping and cancelling must
    // leave the same result. One clip is shared, as the member's file is not consumed.
    for (const bool stop : {true, false}) {
        for (const Stage& stage : stages) {
            SCOPED_TRACE(std::string(stop ? "stop at " : "cancel at ") + stage.name);
            service.clearRequests();
            service.clearFailures();
            states.clear();
            completions.clear();
            delegate->calls.clear();
            // The delay holds the answer back, so the stop or cancel lands while the request is
            // still open.
            service.fail(stage.method, stage.path, failure(Failure::Kind::Delay, 200, "", 2000));
            SubmissionContent video = post(SubmissionContentType::video);
            video.originalVideoPath = QUrl::fromLocalFile(source);
            video.fileName = u"clip.mov"_qs;
            submit(video);
            ASSERT_TRUE(waitFor(
                [&] {
                    // Both are needed. Compressing is published before the address is asked for,
                    // and a request may arrive before its state has been published here.
                    return !sentTo(stage.method, stage.prefix).empty() &&
                           std::any_of(states.begin(), states.end(), [&](const auto& state) {
                               return state.second.kind == stage.reached;
                           });
                },
                120000));
            // Taken just before the stop, so that any state published later makes the two counts
            // differ.
            const size_t published = states.size();
            if (stop)
                pipeline->stopUploading(video);
            else
                pipeline->cancelSubmission(video);
            EXPECT_FALSE(videoFolder(video).exists()) << "removed at once";
            // The delayed answer has to arrive and its queued calls run before the checks below;
            // otherwise they would pass simply because nothing had happened yet.
            ASSERT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }, 20000));
            ASSERT_TRUE(waitForQueuedCalls(3));
            EXPECT_TRUE(completions.empty());
            EXPECT_EQ(states.size(), published) << "no state after the stop";
            // Registered and removed, with no further change: ending an upload reports one
            // removal, whichever call was used.
            EXPECT_EQ(delegate->calls, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}}));
            EXPECT_TRUE(pipeline->items().isEmpty());
            // At the submission stage the POST is already on its way when the upload is stopped,
            // so its absence can be demanded only for the two earlier stages.
            if (std::string(stage.method) != "POST") {
                EXPECT_TRUE(service.requestsTo("POST", "/api/v2/submissions").empty());
            }
        }
    }
}

TEST_F(SubmissionPipelineTest, AFailureAtAnyStageKeepsTheUploadForARetryThatSucceeds) {
    const QString source = clip(u"clip.mov"_qs);
    for (const Stage& stage : stages) {
        SCOPED_TRACE(std::string("failure at ") + stage.name);
        service.clearRequests();
        service.clearFailures();
        states.clear();
        completions.clear();
        delegate->calls.clear();
        // The failure applies to one request, so the retry below goes through without the failure
        // being cleared.
        service.fail(stage.method, stage.path, failure(Failure::Kind::Status, 500, "", 0, 1));
        SubmissionContent video = post(SubmissionContentType::video);
        video.originalVideoPath = QUrl::fromLocalFile(source);
        video.fileName = u"clip.mov"_qs;
        submit(video);
        ASSERT_TRUE(completed());
        ASSERT_TRUE(completions.front());
        EXPECT_EQ(states.back().second.kind, Kind::failed);
        // Listeners to the notification and the caller's completion must be told of the same
        // error.
        EXPECT_EQ(states.back().second.error->title(), completions.front()->title());
        ASSERT_EQ(pipeline->items().size(), 1);
        EXPECT_EQ(pipeline->items().front().state->kind, Kind::failed);

        // The retry hands the same post again: no new entry, and it goes through.
        completions.clear();
        submit(video);
        // Still the single call from the first submit: the same id is recognised, so the retry
        // reuses the entry. This is checked before the wait, since success adds the removal.
        EXPECT_EQ(delegate->calls, (std::vector<std::pair<int, bool>>{{1, true}}));
        ASSERT_TRUE(completed());
        EXPECT_FALSE(completions.front());
        EXPECT_TRUE(pipeline->items().isEmpty());
        EXPECT_FALSE(videoFolder(video).exists());
        // When the POST itself failed, the failed one and the retry make 2; at the earlier stages
        // the first attempt never got that far, leaving 1.
        EXPECT_EQ(service.requestsTo("POST", "/api/v2/submissions").size(),
                  std::string(stage.method) == "POST" ? 2u : 1u);
    }
}

// The app's own copy of a post's video (a trimmed video, a recording) goes once the post is
// sent or dropped; a failed upload keeps it for the retry, and a member's own file stays.
TEST_F(SubmissionPipelineTest, TheAppsVideoCopyGoesOnceItsPostIsSentOrDropped) {
    const QString own = clip(u"own.mov"_qs);
    // The copies hold the same bytes as the member's clip and differ only in where they lie and
    // what they are called, so the path is what must decide whether a file is deleted.
    const auto copyOf = [&](const char* prefix) {
        const QString copy = MediaUtilities::newVideoCopyPath(prefix, u".mov"_qs);
        EXPECT_TRUE(QFile::copy(own, copy));
        return copy;
    };
    const auto videoPost = [&](const QString& path) {
        SubmissionContent video = post(SubmissionContentType::video);
        video.originalVideoPath = QUrl::fromLocalFile(path);
        video.fileName = QFileInfo(path).fileName();
        return video;
    };

    const QString trimmed = copyOf(MediaUtilities::Constants::trimmedVideoPrefix);
    submit(videoPost(trimmed));
    ASSERT_TRUE(completed());
    ASSERT_FALSE(completions.front());
    // Checked without a further wait, so the copy has to be gone by the time the completion has
    // been seen.
    EXPECT_FALSE(QFileInfo::exists(trimmed)) << "sent";

    completions.clear();
    service.fail("POST", "/api/v2/submissions", failure(Failure::Kind::Status, 500, "", 0, 1));
    const QString recorded = copyOf(MediaUtilities::Constants::recordedVideoPrefix);
    // Kept in a variable because cancelSubmission must be given the same post, with the id it was
    // submitted under.
    const SubmissionContent failing = videoPost(recorded);
    submit(failing);
    ASSERT_TRUE(completed());
    ASSERT_TRUE(completions.front());
    EXPECT_TRUE(QFileInfo::exists(recorded)) << "kept for the retry";
    // The upload has already failed, so there is no request to stop; cancelling drops the kept
    // entry and deletes its copy before the call returns.
    pipeline->cancelSubmission(failing);
    EXPECT_FALSE(QFileInfo::exists(recorded)) << "dropped";

    completions.clear();
    submit(videoPost(own));
    ASSERT_TRUE(completed());
    EXPECT_TRUE(QFileInfo::exists(own)) << "the member's own file";
}

TEST_F(SubmissionPipelineTest, LeftOverVideosAreRemovedAtOnce) {
    // What a run that ended without cleaning up left in the temporary folder.
    const QString tmp = foundation::FileLocations::temporary();
    // Three names begin with prefixes of the app's own videos and must go. The text file has none
    // of them and shows that the folder is not simply emptied.
    for (const char* name : {"trimmed-1.mp4", "capture-2.mov", "exported-3.mov", "notes.txt"}) {
        QFile file(QDir(tmp).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    MediaUtilities::removeLeftVideoCopies();
    // The complete listing is compared, so a video left behind and a text file wrongly removed
    // would both be caught.
    EXPECT_EQ(QDir(tmp).entryList(QDir::Files), QStringList{u"notes.txt"_qs});

    const std::optional<QUrl> folder = MediaUtilities::compressedVideoDirectory();
    ASSERT_TRUE(folder);
    // The closing slash matters to callers that append to the path, as the "ABC/" below does;
    // without it the name would run into the folder's own.
    EXPECT_TRUE(folder->path().endsWith(u"/compressed-videos/"_qs));
    EXPECT_FALSE(QFileInfo::exists(folder->toLocalFile())) << "reading it creates nothing";
    // mkpath creates the missing parent as well, giving a folder with a subfolder in it, as an
    // upload that was cut short would leave.
    ASSERT_TRUE(QDir().mkpath(folder->toLocalFile() + u"ABC/"_qs));
    MediaUtilities::removeCompressedVideos();
    // The whole folder has to go, not just its contents, even though it was not empty.
    EXPECT_FALSE(QFileInfo::exists(folder->toLocalFile()));
}

} // namespace
