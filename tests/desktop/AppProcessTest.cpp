// The app as the desktop and the demo start it: two starts sharing one container (the second
// hands its URL to the first and ends), the screenshot and timed quit of a scripted run, and a
// session seeded the way a sign-in stores it, and what a returning member's start loads.
#include "API/SubmissionAPI.h"
#include "API/ZRAPIClient.h"
#include "AppExecutables.h"
#include "BuildPaths.h"
#include "Extensions/MediaUtilities.h"
#include "Lib/SessionCache.h"
#include "Models/Program.h"
#include "Modules/Submission/SubmissionController.h"
#include "platform/auth/FingerprintService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/NetworkManagerClient.h"
#include "platform/storage/Keychain.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GeneratedClip.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/TestService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

using foundation::RunLoop;

namespace {

// A container, data root and runtime folder of their own, as a separate app would have.
class AppProcessTest : public ::testing::Test {
protected:
    QProcessEnvironment environment(const QString& container) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"FERROLIN_CONTAINER_DIR"_qs, root_.filePath(container));
        environment.insert(u"FERROLIN_HOME_DIR"_qs, root_.filePath(u"home"_qs));
        environment.insert(u"XDG_RUNTIME_DIR"_qs, runtimePath());
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        environment.insert(QString::fromLatin1(storage::Keychain::backendEnvironmentKey),
                           u"file"_qs);
        environment.insert(u"FERROLIN_ECHO_OPENED_URLS"_qs, u"1"_qs);
        // No fingerprint reader and no network manager: the machine's own bus stays out of the
        // test.
        for (const char* key : {auth::FingerprintService::busAddressEnvironmentKey,
                                net::NetworkManagerClient::busAddressEnvironmentKey})
            environment.insert(QString::fromLatin1(key), u"unix:path=/nonexistent"_qs);
        for (const char* key :
             {"FERROLIN_SCREENSHOT", "FERROLIN_DEMO_SECONDS", "FERROLIN_DEMO_TAPS"})
            environment.remove(QString::fromLatin1(key));
        // Nothing answers on the discard port: an app given no test service reaches no one.
        environment.insert(u"FERROLIN_SERVICE_URL"_qs, u"http://127.0.0.1:9"_qs);
        return environment;
    }
    QString runtimePath() const { return root_.filePath(u"runtime"_qs); }
    /// Puts `app` on `display` and starts it. The app draws its pages in software: on the
    /// display it needs no graphics driver, and loads none, so that no driver's doings at exit
    /// decide the outcome.
    static void startOn(const testsupport::VirtualDisplay& display, QProcessEnvironment onDisplay,
                        QProcess& app) {
        onDisplay.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
        onDisplay.insert(u"DISPLAY"_qs, display.name());
        onDisplay.insert(u"QT_XCB_GL_INTEGRATION"_qs, u"none"_qs);
        app.setProcessEnvironment(onDisplay);
        app.start(QString::fromUtf8(buildpaths::appExecutable), {});
    }
    /// The bundle's resources without the deployment's keys, as a build that was given none
    /// has them: the configuration without the analytics write key (the bundle names no
    /// monitoring token either), every other resource as it is.
    QString keylessResources() const {
        const QString folder = root_.filePath(u"resources"_qs);
        EXPECT_TRUE(QDir().mkpath(folder));
        const QDir source(QString::fromUtf8(buildpaths::resourcesDir));
        for (const QString& name : source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (name != u"Config.plist"_qs) {
                EXPECT_TRUE(QFile::link(source.filePath(name), QDir(folder).filePath(name)));
            }
        }
        QFile config(source.filePath(u"Config.plist"_qs));
        EXPECT_TRUE(config.open(QIODevice::ReadOnly));
        QByteArray text = config.readAll();
        const QByteArray key = "<key>analyticsWriteKey</key>";
        const qsizetype at = text.indexOf(key);
        EXPECT_GE(at, 0);
        text.remove(at, text.indexOf("</string>", at) + qsizetype(strlen("</string>")) - at);
        QFile keyless(QDir(folder).filePath(u"Config.plist"_qs));
        EXPECT_TRUE(keyless.open(QIODevice::WriteOnly));
        keyless.write(text);
        return folder;
    }
    /// The app's environment in `container`, talking to `service`.
    QProcessEnvironment environment(const QString& container,
                                    const testservice::TestService& service) const {
        QProcessEnvironment talking = environment(container);
        talking.insert(u"FERROLIN_SERVICE_URL"_qs, QString::fromStdString(service.baseUrl()));
        return talking;
    }
    /// Runs the seeding tool in `seeded` with the demo member's sign-in to program 101 of
    /// `service`, and `more` arguments; it must succeed.
    void seedDemoMember(const QProcessEnvironment& seeded, const testservice::TestService& service,
                        const QStringList& more = {}) {
        QProcess seed;
        seed.setProcessEnvironment(seeded);
        seed.start(QString::fromUtf8(buildpaths::seedSessionExecutable),
                   QStringList{u"--programs"_qs, seededPrograms(service.baseUrl()),
                               u"--program-id"_qs, u"101"_qs, u"--session-id"_qs,
                               u"demo-member-session-101"_qs} +
                       more);
        ASSERT_TRUE(seed.waitForFinished(60000));
        ASSERT_EQ(seed.exitCode(), 0) << seed.readAllStandardError().toStdString();
    }
    /// Hands `read` the session stored in the container "container", as the app would find it.
    void readStoredSession(const std::function<void(const ferrolin::SessionCache&)>& read) const {
        const QByteArray previousContainer = qgetenv("FERROLIN_CONTAINER_DIR");
        const QByteArray previousKeychain = qgetenv(storage::Keychain::backendEnvironmentKey);
        qputenv("FERROLIN_CONTAINER_DIR", root_.filePath(u"container"_qs).toLocal8Bit());
        qputenv(storage::Keychain::backendEnvironmentKey, "file");
        read(ferrolin::SessionCache());
        qputenv("FERROLIN_CONTAINER_DIR", previousContainer);
        qputenv(storage::Keychain::backendEnvironmentKey, previousKeychain);
    }
    /// The seeded programs answer as the service at `baseUrl` sends it, in a file of its own.
    QString seededPrograms(const std::string& baseUrl = testservice::ServiceUrl::unservedBaseUrl) {
        const QString path = root_.filePath(u"programs.json"_qs);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(
            testservice::ServiceUrl::seededFile("api/v2/programs.json", baseUrl)));
        return path;
    }
    /// Has the dynamic loader of a process started in `environment` record the files it opens.
    void recordLoadedFiles(QProcessEnvironment& environment) const {
        environment.insert(u"LD_DEBUG"_qs, u"files"_qs);
        // One file per process: loader.<pid>.
        environment.insert(u"LD_DEBUG_OUTPUT"_qs, root_.filePath(u"loader"_qs));
    }
    /// The loader's records of every process started with recordLoadedFiles().
    QByteArray loadedFiles() const {
        QByteArray opened;
        QDirIterator logs(root_.path(), {u"loader.*"_qs}, QDir::Files);
        while (logs.hasNext()) {
            QFile log(logs.next());
            EXPECT_TRUE(log.open(QIODevice::ReadOnly));
            opened += log.readAll();
        }
        return opened;
    }
    // The sockets the running instances listen on.
    QStringList sockets() const {
        QStringList result;
        for (const QString& name : QDir(runtimePath()).entryList({u"ferrolin-*"_qs}, QDir::System))
            if (!name.endsWith(u".lock"_qs))
                result.append(name);
        return result;
    }
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(runtimePath()));
        QFile::setPermissions(runtimePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir root_;
};

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

TEST_F(AppProcessTest, SecondStartHandsItsURLToTheRunningAppAndExits) {
    QProcess first;
    first.setProcessEnvironment(environment(u"container"_qs));
    first.start(QString::fromUtf8(buildpaths::appExecutable), {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return sockets().size() == 1; }, 20000))
        << first.readAllStandardError().toStdString();

    // The hand-over needs nothing of the GUI: it succeeds on a platform whose display cannot be
    // reached, and the loader's record of the files it opens names no platform plugin and no
    // graphics, web or media library.
    const QString url = u"zr://northwind/feed/1173?filter=top&q=caf%C3%A9"_qs;
    QProcessEnvironment handingOver = environment(u"container"_qs);
    handingOver.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
    handingOver.insert(u"DISPLAY"_qs, u":no-such-display"_qs);
    recordLoadedFiles(handingOver);
    QProcess second;
    second.setProcessEnvironment(handingOver);
    second.start(QString::fromUtf8(buildpaths::appExecutable), {url});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    const QByteArray opened = loadedFiles();
    EXPECT_TRUE(opened.contains("libQt6Core")) << "the loader's record is there";
    for (const char* library : {"plugins/platforms/", "libQt6XcbQpa", "xcb-glx", "libGLX_",
                                "_dri.so", "libQt6WebEngineCore", "libQt6Multimedia"})
        EXPECT_FALSE(opened.contains(library)) << library;

    QByteArray output;
    EXPECT_TRUE(waitFor([&] {
        first.waitForReadyRead(100);
        output += first.readAllStandardOutput();
        return output.contains("opened URL: ");
    }));
    // After what the launch printed.
    EXPECT_TRUE(output.endsWith("\nopened URL: " + url.toUtf8() + "\n")) << output.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    // An app with a container of its own is an instance of its own, beside the first.
    QProcess other;
    other.setProcessEnvironment(environment(u"other-container"_qs));
    other.start(QString::fromUtf8(buildpaths::appExecutable), {url});
    EXPECT_TRUE(waitFor([&] { return sockets().size() == 2; }, 20000));
    EXPECT_EQ(other.state(), QProcess::Running);
    stop(other);
    stop(first);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(first.readAllStandardOutput().contains("opened URL"));
}

TEST_F(AppProcessTest, ScriptedRunWritesTheSettledWindowAndQuits) {
    const QString screenshot = root_.filePath(u"first-screen.png"_qs);
    QProcessEnvironment scripted = environment(u"container"_qs);
    scripted.insert(u"FERROLIN_SCREENSHOT"_qs, screenshot);
    scripted.insert(u"FERROLIN_DEMO_SECONDS"_qs, u"0"_qs);
    QProcess app;
    app.setProcessEnvironment(scripted);
    app.start(QString::fromUtf8(buildpaths::appExecutable), {});
    ASSERT_TRUE(app.waitForFinished(30000));
    const QByteArray log = app.readAllStandardError();
    EXPECT_EQ(app.exitCode(), 0) << log.toStdString();
    const QImage image(screenshot);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(375, 667));
    // The app names the store file it keeps, in its container.
    const QString store = root_.filePath(u"container/default.objectdb"_qs);
    EXPECT_TRUE(QFile::exists(store));
    const QByteArray printed = app.readAllStandardOutput();
    EXPECT_TRUE(printed.contains("Object store file: " + QUrl::fromLocalFile(store).toEncoded()))
        << printed.toStdString();
}

// The terminal gets warnings and errors alone, never a note of the app's doings nor what a member
// sends: a link handed over by a second start, and a mail that finds no mail program, leave there
// no line below a warning and no part of the mail.
TEST_F(AppProcessTest, TheTerminalGetsWarningsAloneAndNoContentOfAHandOff) {
    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    QProcessEnvironment signedIn = environment(u"container"_qs, service);
    ASSERT_NO_FATAL_FAILURE(seedDemoMember(signedIn, service));
    signedIn.remove(u"FERROLIN_ECHO_OPENED_URLS"_qs);
    // Each line of Qt's logging names its kind.
    signedIn.insert(u"QT_MESSAGE_PATTERN"_qs, u"%{type}: %{message}"_qs);
    // The desktop has no program to take a link: none on the path, no browser named.
    const QString noPrograms = root_.filePath(u"no-programs"_qs);
    ASSERT_TRUE(QDir().mkpath(noPrograms));
    signedIn.insert(u"PATH"_qs, noPrograms);
    for (const QString& key : {u"BROWSER"_qs, u"DEFAULT_BROWSER"_qs})
        signedIn.remove(key);
    // The side menu's feedback row hands a mail over as soon as it shows.
    signedIn.insert(u"FERROLIN_DEMO_TAPS"_qs, u"Send feedback"_qs);
    QProcess app;
    app.setProcessEnvironment(signedIn);
    app.start(QString::fromUtf8(buildpaths::appExecutable), {});
    ASSERT_TRUE(app.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return !service.requestsTo("GET", "/api/v2/feed").empty(); }, 30000))
        << app.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(signedIn);
    second.start(QString::fromUtf8(buildpaths::appExecutable), {u"zr://menu"_qs});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    QByteArray output;
    QByteArray printed;
    const bool handedOver = waitFor(
        [&] {
            output += app.readAllStandardError();
            printed += app.readAllStandardOutput();
            return output.contains("No mail program") || output.contains("mailto:") ||
                   printed.contains("mailto:");
        },
        30000);
    stop(app);
    output += app.readAllStandardError() + second.readAllStandardError();
    printed += app.readAllStandardOutput() + second.readAllStandardOutput();
    EXPECT_TRUE(handedOver) << output.toStdString();
    for (const QByteArray& line : output.split('\n')) {
        if (line.isEmpty() || line == "tapped: Send feedback") // the script's own report
            continue;
        EXPECT_TRUE(line.startsWith("warning: ") || line.startsWith("critical: "))
            << line.toStdString();
    }
    // What the launch prints of the missing monitoring token and the store's file, alone.
    EXPECT_EQ(printed.count('\n'), 2) << printed.toStdString();
    EXPECT_TRUE(printed.startsWith("The performance monitoring token is missing"))
        << printed.toStdString();
    for (const char* content :
         {"mailto:", "feedback@ferrolin.example", "Mobile app feedback", "Mobile%20app%20feedback"})
        EXPECT_FALSE(output.contains(content) || printed.contains(content)) << content;
}

TEST_F(AppProcessTest, UnusableScriptedValuesStopTheAppWithAClearMessage) {
    struct Case {
        const char* variable;
        QString value;
    };
    const Case cases[] = {
        {"FERROLIN_DEMO_SECONDS", u"-1"_qs},
        {"FERROLIN_DEMO_SECONDS", u"ten"_qs},
        {"FERROLIN_DEMO_SECONDS", u"99999999"_qs},
        {"FERROLIN_DEMO_SECONDS", u""_qs},
        {"FERROLIN_SCREENSHOT", u"/tmp/first-screen.jpg"_qs},
        {"FERROLIN_SCREENSHOT", u""_qs},
        {"FERROLIN_SCREENSHOT", u"/no/such/folder/first-screen.png"_qs},
        {"FERROLIN_DEMO_TAPS", u""_qs},
        {"FERROLIN_DEMO_TAPS", u"OK||POST"_qs},
    };
    for (const Case& c : cases) {
        QProcessEnvironment scripted = environment(u"container"_qs);
        scripted.insert(QString::fromLatin1(c.variable), c.value);
        QProcess app;
        app.setProcessEnvironment(scripted);
        app.start(QString::fromUtf8(buildpaths::appExecutable), {});
        ASSERT_TRUE(app.waitForFinished(20000)) << c.variable;
        EXPECT_EQ(app.exitCode(), 2) << c.variable << " " << c.value.toStdString();
        EXPECT_TRUE(app.readAllStandardError().contains(c.variable)) << c.variable;
    }
}

// The seeding tool writes through the app's own stores; a reader in this process, like the
// app at its next start, finds the member signed in to the program.
TEST_F(AppProcessTest, SeededSessionIsTheOneASignInStores) {
    const QString programs = seededPrograms();
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    const Case cases[] = {
        {{u"--programs"_qs, programs, u"--program-id"_qs, u"999"_qs, u"--session-id"_qs,
          u"demo-session"_qs},
         2},
        {{u"--programs"_qs, programs, u"--program-id"_qs, u"101"_qs, u"--session-id"_qs,
          u"demo \"session\""_qs},
         2},
        {{u"--programs"_qs, u"/no/such/file.json"_qs, u"--program-id"_qs, u"101"_qs,
          u"--session-id"_qs, u"demo-session"_qs},
         2},
        {{u"--program-id"_qs, u"101"_qs}, 2},
        {{u"--programs"_qs, programs, u"--program-id"_qs, u"101"_qs, u"--session-id"_qs,
          u"demo-session-northwind"_qs},
         0},
    };
    for (const Case& c : cases) {
        QProcess seed;
        seed.setProcessEnvironment(environment(u"container"_qs));
        seed.start(QString::fromUtf8(buildpaths::seedSessionExecutable), c.arguments);
        ASSERT_TRUE(seed.waitForFinished(20000));
        EXPECT_EQ(seed.exitCode(), c.exitCode) << c.arguments.join(u' ').toStdString() << "\n"
                                               << seed.readAllStandardError().toStdString();
    }

    readStoredSession([](const ferrolin::SessionCache& session) {
        EXPECT_EQ(session.sessionId(), u"demo-session-northwind"_qs);
        ASSERT_TRUE(session.program());
        EXPECT_EQ(session.program()->programId, 101);
        EXPECT_EQ(session.program()->slug, u"northwind"_qs);
        EXPECT_FALSE(session.ssoSession());
    });
}

// On a real display the app keeps one native window for its whole run: the first web page it
// opens (a story handed over by a second start) is drawn in the window the app started with,
// which the desktop never sees go.
TEST_F(AppProcessTest, TheFirstWebPageOpensInTheWindowTheAppStartedWith) {
    if (!testsupport::VirtualDisplay::isAvailable())
        GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/setup installs them)";
    const testsupport::VirtualDisplay display;
    ASSERT_TRUE(display.isRunning());
    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    QProcessEnvironment onDisplay = environment(u"container"_qs, service);
    ASSERT_NO_FATAL_FAILURE(seedDemoMember(onDisplay, service));
    QProcess app;
    startOn(display, onDisplay, app);
    ASSERT_TRUE(app.waitForStarted());
    QStringList shown;
    ASSERT_TRUE(waitFor(
        [&] {
            shown = display.shownWindowsOf(app.processId());
            return !shown.isEmpty() && !service.requestsTo("GET", "/api/v2/feed").empty();
        },
        30000))
        << app.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(onDisplay);
    second.start(QString::fromUtf8(buildpaths::appExecutable), {u"zr://post/1187"_qs});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    // The page is asked for once its view is made and in the window.
    const std::string page = "/news/lisbon-harbour-depot-opens.html";
    ASSERT_TRUE(waitFor(
        [&] { return !service.requestsTo("GET", page).empty() && service.answeredEveryRequest(); },
        30000))
        << app.readAllStandardError().toStdString();
    EXPECT_EQ(display.shownWindowsOf(app.processId()).join(u' ').toStdString(),
              shown.join(u' ').toStdString());
    EXPECT_EQ(app.state(), QProcess::Running);
    stop(app);
}

// Seeded as a member who signed in through a multi-tenant service's program chooser, the app
// finds what the chooser leaves: the service's multi-tenant answer, the e-mail lookup that
// found the member's programs (which lets the member switch communities) and the program's
// branding pictures, downloaded from the service.
TEST_F(AppProcessTest, ASeededChooserSignInLeavesWhatTheChooserStores) {
    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    ASSERT_NO_FATAL_FAILURE(seedDemoMember(
        environment(u"container"_qs, service), service,
        {u"--discovery"_qs,
         QString::fromUtf8(buildpaths::testServiceDataDir) + u"/api/v2/discovery.json"_qs,
         u"--email"_qs, u"demo@northwind.example"_qs}));
    EXPECT_FALSE(service.requestsTo("GET", "/media/branding/northwind/icon.png").empty());
    readStoredSession([](const ferrolin::SessionCache& session) {
        EXPECT_EQ(session.sessionId(), u"demo-member-session-101"_qs);
        ASSERT_TRUE(session.bootstrapModel());
        EXPECT_TRUE(session.bootstrapModel()->isMultitenant);
        ASSERT_TRUE(session.programsListAPIParams());
        EXPECT_EQ(session.programsListAPIParams()->inputName, u"email"_qs);
        EXPECT_EQ(session.programsListAPIParams()->queryString, u"demo@northwind.example"_qs);
        EXPECT_EQ(session.programsListAPIParams()->buttonModel.endpoint, u"programs/lookup"_qs);
    });
}

// The web engine and the media backend are plugins: a signed-in start to the home feed maps
// neither them nor the libraries behind them, nor Qt's network-information plugins (the
// reachability monitor asks NetworkManager itself); the dynamic loader's own record of the
// files it opens says so.
TEST_F(AppProcessTest, AStartToTheHomeFeedLoadsNoWebEngineAndNoMediaBackend) {
    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    QProcessEnvironment signedIn = environment(u"container"_qs, service);
    ASSERT_NO_FATAL_FAILURE(seedDemoMember(signedIn, service));

    recordLoadedFiles(signedIn);
    QProcess app;
    app.setProcessEnvironment(signedIn);
    app.start(QString::fromUtf8(buildpaths::appExecutable), {});
    ASSERT_TRUE(app.waitForStarted());
    // The app runs until the home feed has asked for its items and shown them: the last work of
    // its first screen is the pictures of the cards, so it runs until they have been sent (a
    // settled first screen may come before that on a loaded machine).
    const bool feedAskedFor =
        waitFor([&] { return !service.requestsTo("GET", "/api/v2/feed").empty(); }, 30000);
    // The organisation's pictures come from the service too: its icon over the home tab and
    // the cards' pictures.
    const auto asked = [&service](const std::string& prefix) {
        for (const testservice::RecordedRequest& request : service.requests())
            if (request.method == "GET" && request.path.rfind(prefix, 0) == 0)
                return true;
        return false;
    };
    const bool picturesAskedFor = waitFor(
        [&] {
            return asked("/media/branding/northwind/icon.png") && asked("/media/pictures/") &&
                   service.answeredEveryRequest();
        },
        30000);
    const bool stillRunning = app.state() == QProcess::Running;
    stop(app);
    EXPECT_TRUE(feedAskedFor) << "the home feed was shown";
    EXPECT_TRUE(picturesAskedFor) << "the icon and the cards' pictures were loaded";
    // The member's feed filters: the home tab asks for the first one's feed.
    const auto feeds = service.requestsTo("GET", "/api/v2/feed");
    EXPECT_TRUE(std::any_of(feeds.begin(), feeds.end(), [](const auto& request) {
        return request.query.find("filter_type=latest") != std::string::npos;
    }));
    EXPECT_TRUE(stillRunning) << app.readAllStandardError().toStdString();

    const QByteArray opened = loadedFiles();
    EXPECT_TRUE(opened.contains("libQt6Widgets")) << "the loader's record is there";
    for (const char* library :
         {"libQt6WebEngineCore", "libQt6Multimedia", "libferrolin_", "networkinformation"})
        EXPECT_FALSE(opened.contains(library)) << library;
}

// A start without the deployment's keys prints what the launch says of them and the store's
// file, one line each, on the standard output, and nothing else reaches the terminal.
TEST_F(AppProcessTest, ASignedOutStartWithoutKeysPrintsItsThreeLinesAndNothingElse) {
    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    QProcessEnvironment keyless = environment(u"container"_qs, service);
    keyless.insert(u"FERROLIN_RESOURCES_DIR"_qs, keylessResources());
    keyless.remove(u"QT_LOGGING_RULES"_qs);
    keyless.remove(u"FERROLIN_ECHO_OPENED_URLS"_qs);
    QProcess app;
    app.setProcessEnvironment(keyless);
    app.start(QString::fromUtf8(buildpaths::appExecutable), {});
    ASSERT_TRUE(app.waitForStarted());
    // The landing asks the service what it is once its screen is up.
    ASSERT_TRUE(waitFor([&] { return !service.requests().empty(); }, 30000))
        << app.readAllStandardError().toStdString();
    RunLoop::runFor(1000);
    stop(app);
    const QString store = root_.filePath(u"container/default.objectdb"_qs);
    EXPECT_EQ(app.readAllStandardOutput().toStdString(),
              "The analytics write key is missing: analytics is not configured.\n"
              "The performance monitoring token is missing: the agent is not started.\n"
              "Object store file: " +
                  QUrl::fromLocalFile(store).toEncoded().toStdString() + "\n");
    // Offscreen without GL (the tests' platform, see the test targets' environment), Qt's own
    // platform says once that it makes no shared GL context; a desktop's display makes one.
    const QByteArray testPlatformNote =
        "This plugin does not support createPlatformOpenGLContext!\n";
    EXPECT_EQ(app.readAllStandardError().replace(testPlatformNote, "").toStdString(), "");
}

// The display going away under the app (its X server stopped) ends the app with status 1, on
// any screen: with the sign-in's form up, whose layout follows the keyboard, the app's end
// touches nothing that is already gone (the sanitizer build reports nothing).
TEST_F(AppProcessTest, TheDisplayGoingAwayOnTheSignInFormEndsTheAppWithStatus1) {
    if (!testsupport::VirtualDisplay::isAvailable())
        GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/setup installs them)";
    testsupport::VirtualDisplay display;
    ASSERT_TRUE(display.isRunning());
    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    QProcess app;
    startOn(display, environment(u"container"_qs, service), app);
    ASSERT_TRUE(app.waitForStarted());
    QStringList shown;
    ASSERT_TRUE(waitFor(
        [&] {
            shown = display.shownWindowsOf(app.processId());
            return !shown.isEmpty() && !service.requests().empty();
        },
        30000))
        << app.readAllStandardError().toStdString();
    RunLoop::runFor(1500);
    // The landing's button, the e-mail stage, the member's programs, the form.
    ASSERT_TRUE(display.pressKeys(shown.front(), {u"Return"_qs}));
    RunLoop::runFor(1500);
    ASSERT_TRUE(display.type(shown.front(), u"demo@northwind.example"_qs));
    ASSERT_TRUE(display.pressKeys(shown.front(), {u"Return"_qs}));
    ASSERT_TRUE(
        waitFor([&] { return !service.requestsTo("POST", "/api/programs/lookup").empty(); }, 30000))
        << app.readAllStandardError().toStdString();
    RunLoop::runFor(1500);
    ASSERT_TRUE(display.pressKeys(shown.front(), {u"Return"_qs}));
    RunLoop::runFor(2000);
    ASSERT_EQ(app.state(), QProcess::Running) << app.readAllStandardError().toStdString();

    display.stop();
    ASSERT_TRUE(app.waitForFinished(30000));
    const std::string errors = app.readAllStandardError().toStdString();
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(app.exitCode(), 1) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
}

// The uploader of the test below: a video post of its own, through the real pipeline to the
// test service, until it is killed while the file is being sent.
TEST(VideoUploadChild, SendsAVideoUntilKilled) {
    if (testsupport::ChildProcess::currentRole() != u"uploader"_qs)
        GTEST_SKIP() << "runs as the uploader of another test";
    ferrolin::SessionCache session;
    session.setSessionId(u"demo-member-session-101"_qs);
    session.setProgram(
        *ferrolin::Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                                 {u"default_content_channel_id"_qs, u"1001"_qs},
                                                 {u"slug"_qs, u"northwind"_qs},
                                                 {u"name"_qs, u"Northwind Voices"_qs}}));
    const QUrl base(qEnvironmentVariable("FERROLIN_SERVICE_URL") + u"/api/v2"_qs);
    auto client = std::make_shared<ferrolin::ZRAPIClient>(
        base, std::nullopt, std::weak_ptr<ferrolin::Tracker>(), nullptr);
    auto pipeline = std::make_shared<ferrolin::SubmissionController>(
        std::make_shared<ferrolin::SubmissionAPI>(client, session), session);
    const QString home = qEnvironmentVariable("FERROLIN_HOME_DIR");
    ASSERT_TRUE(QDir().mkpath(home));
    const QString clip = QDir(home).filePath(u"clip.mov"_qs);
    ASSERT_TRUE(testsupport::generateClip(clip, 2, 1280, 720));
    bool sending = false;
    foundation::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ferrolin::SubmissionController::Constants::stateChangedNotification),
        nullptr, [&sending](const foundation::Notification& note) {
            const auto state =
                note.userInfo
                    .value(QString::fromLatin1(ferrolin::SubmissionController::Constants::stateKey))
                    .value<ferrolin::SubmissionState>();
            if (state.kind == ferrolin::SubmissionState::Kind::videoUploading && !sending) {
                sending = true;
                std::cout << "sending" << std::endl;
            }
        });
    ferrolin::SubmissionContent video;
    video.id = QUuid::createUuid();
    video.type = ferrolin::SubmissionContentType::video;
    video.originalVideoPath = QUrl::fromLocalFile(clip);
    video.fileName = u"clip.mov"_qs;
    pipeline->submitContent(video, nullptr);
    EXPECT_TRUE(testsupport::waitFor([] { return false; }, 120000)) << "killed before this";
}

// Uploads end with the app; the compressed video of one that was under way when the process
// died is gone after the next start, and the stored session is untouched.
TEST_F(AppProcessTest, AVideoUploadKilledMidwayLeavesNoCompressedVideoAfterTheNextStart) {
    testservice::TestService service;
    ASSERT_GT(service.start(), 0);
    testservice::Failure slow;
    slow.kind = testservice::Failure::Kind::Delay;
    slow.delayMs = 8000;
    service.fail("PUT", "/uploads/videos/.*", slow);
    const QProcessEnvironment signedIn = environment(u"container"_qs, service);
    ASSERT_NO_FATAL_FAILURE(seedDemoMember(signedIn, service));

    testsupport::ChildProcess uploader(u"VideoUploadChild.SendsAVideoUntilKilled"_qs,
                                       u"uploader"_qs, signedIn);
    ASSERT_TRUE(uploader.printed("sending", 120000)) << uploader.output().toStdString();
    const QByteArray previousHome = qgetenv("FERROLIN_HOME_DIR");
    qputenv("FERROLIN_HOME_DIR", signedIn.value(u"FERROLIN_HOME_DIR"_qs).toLocal8Bit());
    const QString folder = ferrolin::MediaUtilities::compressedVideoDirectory()->toLocalFile();
    qputenv("FERROLIN_HOME_DIR", previousHome);
    ASSERT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1)
        << "the post's compressed video is on disk while it is sent";
    ASSERT_TRUE(uploader.kill());

    QProcess app;
    app.setProcessEnvironment(signedIn);
    app.start(QString::fromUtf8(buildpaths::appExecutable), {});
    ASSERT_TRUE(app.waitForStarted());
    const bool signedInStart =
        waitFor([&] { return !service.requestsTo("GET", "/api/v2/feed").empty(); }, 30000);
    stop(app);
    EXPECT_TRUE(signedInStart) << "the stored session still signs the member in";
    EXPECT_FALSE(QFileInfo::exists(folder));
    readStoredSession([](const ferrolin::SessionCache& session) {
        EXPECT_EQ(session.sessionId(), u"demo-member-session-101"_qs);
    });
}

} // namespace
