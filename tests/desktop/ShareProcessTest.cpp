// The share extension as the desktop runs it, beside the app: two processes sharing one
// container. The app, signed in, stores its session and what its start fetches; then
// `ferrolinShare <link>` reads that session and posts the link, a scripted run tapping through
// its composer (FERROLIN_DEMO_TAPS) as a member would. Without a session it shows the sign-in
// alert and cancels, with the cancel error on its standard error.
#include "AppExecutables.h"
#include "BuildPaths.h"
#include "platform/auth/FingerprintService.h"
#include "platform/extension/CommandLineItems.h"
#include "platform/net/NetworkManagerClient.h"
#include "platform/storage/Keychain.h"
#include "tests/support/HeldAnswer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/TestService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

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

    /// The extension started with `arguments`, tapping `taps`; its standard input stays open
    /// until the test closes it.
    class Extension {
    public:
        Extension(const QProcessEnvironment& environment, const QStringList& arguments,
                  const QString& taps) {
            QProcessEnvironment scripted = environment;
            scripted.insert(u"FERROLIN_DEMO_TAPS"_qs, taps);
            // The note of the store it opens tells how far it has come.
            scripted.insert(u"QT_LOGGING_RULES"_qs, u"ferrolin.app.info=true"_qs);
            process_.setProcessEnvironment(scripted);
            process_.start(QString::fromUtf8(buildpaths::shareExecutable), arguments);
            EXPECT_TRUE(process_.waitForStarted());
        }
        ~Extension() {
            if (process_.state() != QProcess::NotRunning) {
                process_.kill();
                process_.waitForFinished();
            }
        }
        QProcess& process() { return process_; }
        /// Waits until the extension has written `text` on its standard error.
        bool wrote(const QByteArray& text) {
            return waitFor(
                       [&] {
                           errors_ += process_.readAllStandardError();
                           return errors_.contains(text) ||
                                  process_.state() == QProcess::NotRunning;
                       },
                       60000) &&
                   errors_.contains(text);
        }
        /// Waits for the extension to end by itself, running the event loop meanwhile.
        Run ended() {
            const bool finished =
                waitFor([&] { return process_.state() == QProcess::NotRunning; }, 90000);
            if (!finished) {
                process_.kill();
                process_.waitForFinished();
            }
            EXPECT_TRUE(finished) << "the extension never hangs";
            errors_ += process_.readAllStandardError();
            return Run{finished && process_.exitStatus() == QProcess::NormalExit
                           ? process_.exitCode()
                           : -1,
                       errors_};
        }

    private:
        QProcess process_;
        QByteArray errors_;
    };

    /// Runs the extension with `arguments` and `input` on its standard input, tapping `taps`.
    Run share(const QStringList& arguments, const QString& taps, const QByteArray& input = {}) {
        Extension extension(environment_, arguments, taps);
        extension.process().write(input);
        extension.process().closeWriteChannel();
        return extension.ended();
    }

    /// The store file that the app and the extension share.
    QString storeFile() const {
        QDirIterator files(root_.filePath(u"container"_qs), {u"default.objectdb"_qs}, QDir::Files,
                           QDirIterator::Subdirectories);
        return files.hasNext() ? files.next() : QString();
    }

    size_t posts() const { return service_.requestsTo("POST", "/api/v2/submissions").size(); }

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

namespace {

const QString postTaps = u"POST|Operations|Done|POST"_qs;
const QByteArray sharedLink = "https://northwind.example/depot";

/// About `size` bytes of words with the link last.
QByteArray longTextEndingInTheLink(qsizetype size) {
    QByteArray text;
    while (text.size() + sharedLink.size() + 6 < size)
        text += "depot ";
    return text + sharedLink;
}

TEST_F(ShareProcessTest, TextOnAStandardInputThatIsLongSlowOrHeldOpenEndsInAPostOrInvalidLink) {
    ASSERT_NO_FATAL_FAILURE(appSignsInAndStoresItsSession());
    for (const qsizetype size : {200 * 1024, 1000 * 1000}) {
        SCOPED_TRACE(size);
        const Run run = share({}, postTaps, longTextEndingInTheLink(size));
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const auto previews = service_.requestsTo("POST", "/api/v2/link_previews");
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(bodyOf(previews[0]).value(u"url").toString().toUtf8(), sharedLink);
        EXPECT_EQ(posts(), 1u);
        service_.clearRequests();
    }

    // Held open with nothing written, or written to so slowly that the link has not come when
    // the extension stops reading: what came holds no link.
    for (const bool slowly : {false, true}) {
        SCOPED_TRACE(slowly ? "a slow writer" : "held open");
        Extension extension(environment_, {}, u"Invalid Link|OK"_qs);
        QTimer writer;
        QObject::connect(&writer, &QTimer::timeout, [&] { extension.process().write("depot "); });
        if (slowly)
            writer.start(20);
        const Run run = extension.ended();
        EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("tapped: Invalid Link\ntapped: OK\n"))
            << run.errors.toStdString();
        EXPECT_TRUE(service_.requests().empty());
    }
}

TEST_F(ShareProcessTest, AStopRequestAtAnyStepEndsTheExtensionAsCancelledWithoutAPost) {
    ASSERT_NO_FATAL_FAILURE(appSignsInAndStoresItsSession());
    // The service holds every preview's answer, so a stop after the preview was asked for lands
    // while it is under way; no case waits for what it answers once let go.
    const testsupport::HeldAnswer held;
    service_.route("POST", "/api/v2/link_previews",
                   held.holding([](const testservice::RecordedRequest&) {
                       return testsupport::answer(200, "{}");
                   }));
    const QByteArray longText = longTextEndingInTheLink(1000 * 1000);
    struct Case {
        const char* when;
        QStringList arguments;
        QByteArray input;
        bool closeInput;
        /// Whether the extension has got to the step the case stops it at.
        std::function<bool(Extension&)> reached;
        /// Whether it is known to do nothing but wait there, so that it ends at once.
        bool waits = false;
    };
    // A pipe holds 64 KB: once less than the text minus that is left to write, the extension
    // is reading.
    const auto reading = [](Extension& extension) {
        return waitFor([&] { return extension.process().bytesToWrite() < 100 * 1024; }, 60000);
    };
    const Case cases[] = {
        {"as it starts",
         {QString::fromUtf8(sharedLink)},
         {},
         true,
         [](Extension& extension) { return extension.wrote("Object store configured:"); }},
        {"while a writer holds its input open",
         {},
         longText.left(200 * 1024),
         false,
         reading,
         true},
        {"while the preview of a link at the end of a long text loads",
         {},
         longText,
         true,
         [this](Extension&) {
             return waitFor(
                 [&] { return !service_.requestsTo("POST", "/api/v2/link_previews").empty(); },
                 60000);
         }},
    };
    // The sanitizer's leak check as the process ends is no part of how soon it ends.
    QProcessEnvironment withoutLeakCheck = environment_;
    const QString sanitizer = environment_.value(u"ASAN_OPTIONS"_qs);
    withoutLeakCheck.insert(u"ASAN_OPTIONS"_qs,
                            (sanitizer.isEmpty() ? QString() : sanitizer + u':') +
                                u"detect_leaks=0"_qs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Extension extension(c.waits ? withoutLeakCheck : environment_, c.arguments, postTaps);
        extension.process().write(c.input);
        if (c.closeInput)
            extension.process().closeWriteChannel();
        // A slow writer goes on writing.
        QTimer writer;
        QObject::connect(&writer, &QTimer::timeout, [&] { extension.process().write("depot "); });
        if (!c.closeInput)
            writer.start(20);
        ASSERT_TRUE(c.reached(extension));
        extension.process().terminate();
        // A stop ends a wait at once. The read's own time limit, counted from the start of the
        // read, which the case reached at once, would end it only after twice this: the margin
        // is the loaded machine's, for the end of the process.
        if (c.waits) {
            EXPECT_TRUE(waitFor([&] { return extension.process().state() == QProcess::NotRunning; },
                                extension::CommandLineItems::defaultInputTimeLimitMs / 2));
        }
        const Run run = extension.ended();
        EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.endsWith("ferrolinShare: cancelled: com.corvantis.share 0\n"))
            << run.errors.toStdString();
        EXPECT_EQ(posts(), 0u);
        service_.clearRequests();
    }
}

TEST_F(ShareProcessTest, ADamagedStoreShowsTheGenericErrorAndCancels) {
    ASSERT_NO_FATAL_FAILURE(appSignsInAndStoresItsSession());
    QFile store(storeFile());
    ASSERT_TRUE(store.open(QIODevice::WriteOnly | QIODevice::Truncate))
        << store.fileName().toStdString();
    store.write(QByteArray(8192, 'x'));
    store.close();

    const QString problem = u"There was a problem. Please try again."_qs;
    // Closed with OK, or stopped while the alert is shown.
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "OK");
        Extension extension(environment_, {QString::fromUtf8(sharedLink)},
                            stopped ? problem : problem + u"|OK"_qs);
        extension.process().closeWriteChannel();
        if (stopped) {
            ASSERT_TRUE(extension.wrote("tapped: " + problem.toUtf8()));
            extension.process().terminate();
        }
        const Run run = extension.ended();
        EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.endsWith("ferrolinShare: cancelled: com.corvantis.share 0\n"))
            << run.errors.toStdString();
        EXPECT_EQ(posts(), 0u);
    }
}

} // namespace
