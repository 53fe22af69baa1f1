// The share extension as the desktop runs it, beside the app: two processes sharing one
// container. The app, signed in, stores its session and what its start fetches; then
// `ferrolinShare <link>` reads that session and posts the link, a scripted run tapping through
// its composer (FERROLIN_DEMO_TAPS) as a member would. Without a session it shows the sign-in
// alert and cancels, with the cancel error on its standard error.
#include "AppExecutables.h"
#include "BuildPaths.h"
#include "platform/auth/FingerprintService.h"
#include "platform/net/NetworkManagerClient.h"
#include "platform/storage/Keychain.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/TestService.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::waitFor;

class ShareProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(service_.start(), 0);
        const QString runtime = root_.filePath(u"runtime"_qs);
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(u"FERROLIN_CONTAINER_DIR"_qs, root_.filePath(u"container"_qs));
        environment_.insert(u"FERROLIN_HOME_DIR"_qs, root_.filePath(u"home"_qs));
        environment_.insert(u"XDG_RUNTIME_DIR"_qs, runtime);
        environment_.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        environment_.insert(QString::fromLatin1(storage::Keychain::backendEnvironmentKey),
                            u"file"_qs);
        for (const char* key : {auth::FingerprintService::busAddressEnvironmentKey,
                                net::NetworkManagerClient::busAddressEnvironmentKey})
            environment_.insert(QString::fromLatin1(key), u"unix:path=/nonexistent"_qs);
        for (const char* key : {"FERROLIN_SCREENSHOT", "FERROLIN_DEMO_SECONDS"})
            environment_.remove(QString::fromLatin1(key));
        environment_.insert(u"FERROLIN_SERVICE_URL"_qs, QString::fromStdString(service_.baseUrl()));
    }

    /// What a sign-in stores (the seeding tool), then the app's start, which fetches and
    /// stores the membership, the profile and the channels before its home feed; then it quits.
    void appSignsInAndStoresItsSession() {
        const QString programs = root_.filePath(u"programs.json"_qs);
        QFile file(programs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(
            testservice::ServiceUrl::seededFile("api/v2/programs.json", service_.baseUrl())));
        file.close();
        QProcess seed;
        seed.setProcessEnvironment(environment_);
        seed.start(QString::fromUtf8(buildpaths::seedSessionExecutable),
                   {u"--programs"_qs, programs, u"--program-id"_qs, u"101"_qs, u"--session-id"_qs,
                    u"demo-member-session-101"_qs});
        ASSERT_TRUE(seed.waitForFinished(60000));
        ASSERT_EQ(seed.exitCode(), 0) << seed.readAllStandardError().toStdString();

        QProcess app;
        app.setProcessEnvironment(environment_);
        app.start(QString::fromUtf8(buildpaths::appExecutable), {});
        ASSERT_TRUE(app.waitForStarted());
        // The home feed comes after the member refresh has stored what it fetched.
        const bool refreshed =
            waitFor([&] { return !service_.requestsTo("GET", "/api/v2/feed").empty(); }, 60000);
        app.terminate();
        ASSERT_TRUE(app.waitForFinished(20000));
        ASSERT_TRUE(refreshed) << app.readAllStandardError().toStdString();
        for (const char* path :
             {"/api/v2/program_memberships", "/api/v2/profiles/5", "/api/v2/content_channels"})
            ASSERT_FALSE(service_.requestsTo("GET", path).empty()) << path;
        service_.clearRequests();
    }

    struct Run {
        int exitCode = -1;
        QByteArray errors;
    };
    /// Runs the extension with `arguments` and `input` on its standard input, tapping `taps`.
    Run share(const QStringList& arguments, const QString& taps, const QByteArray& input = {}) {
        QProcessEnvironment scripted = environment_;
        scripted.insert(u"FERROLIN_DEMO_TAPS"_qs, taps);
        QProcess extension;
        extension.setProcessEnvironment(scripted);
        extension.start(QString::fromUtf8(buildpaths::shareExecutable), arguments);
        EXPECT_TRUE(extension.waitForStarted());
        extension.write(input);
        extension.closeWriteChannel();
        const bool ended = extension.waitForFinished(90000);
        if (!ended) {
            extension.kill();
            extension.waitForFinished();
        }
        EXPECT_TRUE(ended) << "the extension never hangs";
        return Run{ended ? extension.exitCode() : -1, extension.readAllStandardError()};
    }

    static QJsonObject bodyOf(const testservice::RecordedRequest& request) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    }

    QTemporaryDir root_;
    testservice::TestService service_;
    QProcessEnvironment environment_;
};

TEST_F(ShareProcessTest, TheExtensionPostsALinkWithTheSessionTheAppStored) {
    ASSERT_NO_FATAL_FAILURE(appSignsInAndStoresItsSession());
    // Post is held until the preview has come; without channels it opens channel selection.
    const Run run = share({u"https://northwind.example/depot"_qs}, u"POST|Operations|Done|POST"_qs);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("tapped: Done\ntapped: POST\n")) << run.errors.toStdString();

    // The requests to the service's interface, in order (the preview's picture loads beside
    // them, whenever it comes).
    std::vector<std::string> lines;
    for (const testservice::RecordedRequest& request : service_.requests())
        if (request.path.rfind("/api/", 0) == 0)
            lines.push_back(request.method + " " + request.path + " " +
                            request.header("authorization"));
    const std::string session = "CorvantisAuth sessionId=\"demo-member-session-101\"";
    EXPECT_EQ(lines, (std::vector<std::string>{"POST /api/v2/link_previews " + session,
                                               "GET /api/v2/program_memberships " + session,
                                               "POST /api/v2/submissions " + session}));
    const auto preview = service_.requestsTo("POST", "/api/v2/link_previews");
    ASSERT_EQ(preview.size(), 1u);
    const QJsonObject asked = bodyOf(preview[0]);
    EXPECT_EQ(asked.value(u"url").toString(), u"https://northwind.example/depot"_qs);
    EXPECT_EQ(asked.value(u"program").toVariant().toString(), u"101"_qs);
    const auto posts = service_.requestsTo("POST", "/api/v2/submissions");
    ASSERT_EQ(posts.size(), 1u);
    const QJsonObject post = bodyOf(posts[0]);
    EXPECT_EQ(post.value(u"title").toString(), u"Lisbon harbour depot opens"_qs);
    EXPECT_EQ(post.value(u"url").toString(),
              QString::fromStdString(service_.baseUrl()) + u"/news/lisbon-harbour-depot-opens"_qs);
    EXPECT_EQ(post.value(u"content_channel_ids_list").toString(), u"1005"_qs);

    // Text on the standard input without a web link is no link.
    service_.clearRequests();
    const Run text = share({}, u"Invalid Link|OK"_qs, "see ftp://northwind.example/x\n");
    EXPECT_EQ(text.exitCode, 3) << text.errors.toStdString();
    EXPECT_TRUE(text.errors.contains("tapped: Invalid Link")) << text.errors.toStdString();
    EXPECT_TRUE(service_.requests().empty());
}

TEST_F(ShareProcessTest, WithoutASessionTheExtensionShowsTheSignInAlertAndCancels) {
    const Run run = share({u"https://northwind.example/depot"_qs}, u"Sign In for Access|OK"_qs);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.errors.contains("tapped: Sign In for Access\ntapped: OK\n"))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("ferrolinShare: cancelled: com.corvantis.share 0\n"))
        << run.errors.toStdString();
    EXPECT_TRUE(service_.requests().empty());
}

} // namespace
