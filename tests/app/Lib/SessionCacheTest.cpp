// The session cache over a real defaults suite and file keychain in a temporary container:
// write-through, what a new process restores, reset by reason, deep-link programs, reload,
// identifying the new member at once, and a second process (the share extension's stand-in)
// that reads what the app stored.
#include "Lib/SessionCache.h"
#include "API/ZRJSONDecoder.h"

#include "Lib/Persister.h"
#include "Lib/UniqueIdentifier.h"
#include "Lib/ZRAnalytics.h"

#include "platform/foundation/Bundle.h"
#include "platform/sdk/QueuedAnalyticsClient.h"
#include "tests/app/ModelFixtures.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QProcessEnvironment>
#include <algorithm>

using namespace ferrolin;
using modelfixtures::parse;
using storage::ArchiveValue;

namespace {

// Checks the session cache by comparing two views: the instance whose setters were called, and one
// built later that can only know what reached the store. The builders make their models from JSON,
// so repeating a call with the same arguments gives an equal model to compare with. signIn()
// assigns the session id before the membership and the profile, because assigning it drops both.
// The analytics test adds a local service that records messages in order of arrival, and the last
// two tests work as a pair, the first starting the second in a child process with a bundle of its
// own.
Program program(qint64 id, const char* slug) {
    QJsonObject json = parse(R"({"default_content_channel_id":"3","brand_id":4})");
    json.insert(u"id"_qs, QString::number(id));
    json.insert(u"slug"_qs, QString::fromLatin1(slug));
    json.insert(u"name"_qs, u"Program "_qs + QString::number(id));
    // The optional is read without a check, so the JSON above must keep enough fields for
    // fromJSON() to accept it.
    return *Program::fromJSON(json);
}

// Only the id varies; memberships 42 and 77 agree in advocate, channel, program and status.
ProgramMembership membership(qint64 id) {
    QJsonObject json = parse(
        R"({"advocate_id":"34","current_channel_id":"56","program_id":"78","status":"active"})");
    json.insert(u"id"_qs, QString::number(id));
    return *ProgramMembership::fromJSON(json);
}

ProfileModel profile(qint64 userId) {
    QJsonObject body = parse(R"({"avatar":{},"private_profile":false,"first_name":"Ana"})");
    body.insert(u"user_id"_qs, userId);
    // fromJSON() takes the profile from a list under profiles, so the single body is wrapped in an
    // array.
    return *ProfileModel::fromJSON(QJsonObject{{u"profiles"_qs, QJsonArray{body}}});
}

ProgramsListAPIParams lookup() {
    return ProgramsListAPIParams(ZRButtonModel::fromJSON(parse(R"({"button_text":"Find"})")),
                                 u"email"_qs, u"ana@example.com"_qs);
}

AssistantBootstrapResponseCodable assistant() {
    // One category serves all four search entries, since the tests compare the answer only as a
    // whole.
    const QJsonObject category{{u"messages"_qs, QJsonArray()},
                               {u"endpoint"_qs, u"find"_qs},
                               {u"suggestion"_qs, u"Ask"_qs}};
    return ZRJSONDecoder().decode<AssistantBootstrapResponseCodable>(QJsonObject{
        {u"landing"_qs, parse(R"({"title":"Hi","description":"","buttons":[]})")},
        {u"search"_qs, QJsonObject{{u"default"_qs, category},
                                   {u"people"_qs, category},
                                   {u"channels"_qs, category},
                                   {u"contents"_qs, category}}},
        {u"quick_access"_qs, parse(R"({"title":"Go","description":"","buttons":[]})")}});
}

class SessionCacheTest : public testsupport::ContainerTest {
protected:
    // Asks the store for the key itself, not for a readable value: bytes that no archive reader
    // accepts still count as stored. That lets a test tell a key that was removed from one that is
    // merely not loaded.
    static bool stored(const char* key) {
        return Persister::shared().object(QString::fromLatin1(key)).isValid();
    }

    /// A signed-in session in program 12 with biometrics set up for programs 12 and 40.
    static void signIn(SessionCache& cache) {
        // Has to come before the membership and the profile. Every assignment of the session id
        // drops those two, so setting it later would undo them.
        cache.setSessionId(u"s-1"_qs);
        cache.setProgram(program(12, "acme"));
        cache.setProgramMembership(membership(42));
        cache.setProfile(profile(9));
        cache.setBootstrapModel(BootstrapModel(true));
        cache.setProgramsListAPIParams(lookup());
        cache.setAssistantBootstrap(assistant());
        // Program 12, the current one, is in both sets and 40 in the first only, so a reset has to
        // leave {40} and an empty set.
        cache.setProgramIdsWithBiometricsConfigured({12, 40});
        cache.setProgramIdsWithBiometricsDenied({12});
        cache.setSsoSession(true);
        cache.setAuthenticationProgram(program(13, "beta"));
    }

    using Keys = SessionCache::Constants;
};

TEST_F(SessionCacheTest, AssignmentsAreWrittenThroughAndRestoredByTheNextProcess) {
    {
        // This cache is gone before the next one is built, so the second can have its values only
        // from the store.
        SessionCache cache;
        EXPECT_FALSE(cache.hasPersistedSession());
        EXPECT_FALSE(stored(Keys::ssoSessionKey)); // creation writes nothing
        signIn(cache);
    }
    // No reload is called yet, so the checks below show what the constructor alone restores, which
    // is less than getSessionFromDefaults() reads.
    SessionCache next;
    EXPECT_EQ(next.sessionId(), u"s-1"_qs);
    EXPECT_EQ(next.program()->programId, 12);
    EXPECT_EQ(next.programMembership(), membership(42));
    EXPECT_EQ(next.profile(), profile(9));
    EXPECT_EQ(next.bootstrapModel(), BootstrapModel(true));
    EXPECT_EQ(next.programsListAPIParams(), lookup());
    EXPECT_EQ(next.programIdsWithBiometricsConfigured(), (std::set<qint64>{12, 40}));
    EXPECT_EQ(next.programIdsWithBiometricsDenied(), (std::set<qint64>{12}));
    EXPECT_TRUE(next.ssoSession());
    // Stored, but only a reload reads the assistant's answer back, and nothing the other.
    EXPECT_TRUE(stored(Keys::assistantBootstrap) && stored(Keys::authenticatonProgramKey));
    EXPECT_FALSE(next.assistantBootstrap());
    EXPECT_FALSE(next.authenticationProgram());
    next.getSessionFromDefaults();
    EXPECT_EQ(next.assistantBootstrap(), assistant());
    EXPECT_FALSE(next.authenticationProgram());
}

TEST_F(SessionCacheTest, ArchivesOfOlderReleasesAreRestored) {
    using modelfixtures::RawObject;
    Persister& persister = Persister::shared();
    // The avatar is an object inside the profile's archive with a class name of its own, so both
    // names have to resolve before the profile can be restored.
    const auto avatar = std::make_shared<RawObject>(
        u"ferrolin.AvatarModel"_qs, ArchiveValue::Entries{{u"url"_qs, "https://a.example/1.png"}});
    // The ids are text in this archive, while the profile's userId below is a number. The restored
    // models hold integers in both cases: "7" becomes 7 and "9" becomes 9.
    persister.persistObject(
        std::make_shared<RawObject>(u"ZRProgramMembership"_qs,
                                    ArchiveValue::Entries{{u"ID"_qs, "7"},
                                                          {u"advocateId"_qs, "9"},
                                                          {u"status"_qs, "active"}}),
        QString::fromLatin1(Keys::programMembershipPersisterKey));
    persister.persistObject(std::make_shared<RawObject>(
                                u"ferrolin.ProfileModel"_qs,
                                ArchiveValue::Entries{{u"userId"_qs, 5}, {u"avatar"_qs, avatar}}),
                            QString::fromLatin1(Keys::profilePersisterKey));
    persister.persistObject(
        std::make_shared<RawObject>(u"ferrolin.BootstrapModel"_qs,
                                    ArchiveValue::Entries{{u"isMultitenant"_qs, true}}),
        QString::fromLatin1(Keys::bootstrapModelPersisterKey));
    // Built after the archives are in place, because it is the constructor that reads them.
    const SessionCache cache;
    ASSERT_TRUE(cache.programMembership());
    EXPECT_EQ(cache.programMembership()->id, 7);
    EXPECT_EQ(cache.programMembership()->advocateID, 9);
    ASSERT_TRUE(cache.profile());
    EXPECT_EQ(cache.profile()->userId, 5);
    EXPECT_EQ(cache.profile()->avatar.url, QUrl(u"https://a.example/1.png"_qs));
    EXPECT_EQ(cache.bootstrapModel(), BootstrapModel(true));
}

TEST_F(SessionCacheTest, EverySessionIdAssignmentDropsMembershipAndProfile) {
    SessionCache cache;
    // Three assignments: a new id, the same id again, and none. The second shows that the drop
    // does not depend on the id having changed.
    for (const std::optional<QString>& id :
         {std::optional<QString>(u"s-1"_qs), std::optional<QString>(u"s-1"_qs),
          std::optional<QString>()}) {
        // Set again in every pass, since the pass before dropped them; otherwise the later passes
        // would find nothing to drop.
        cache.setProgramMembership(membership(42));
        cache.setProfile(profile(9));
        cache.setSessionId(id);
        EXPECT_FALSE(cache.programMembership() || cache.profile());
        // The keys have to go as well, or the next process would join the previous member to the
        // new session.
        EXPECT_FALSE(stored(Keys::programMembershipPersisterKey) ||
                     stored(Keys::profilePersisterKey));
    }
}

TEST_F(SessionCacheTest, ResetKeepsWhatItsReasonAllows) {
    struct Case {
        std::optional<LogoutReason> reason; // nothing: the default
        bool keepsLookup;
        bool keepsBootstrap;
    };
    // The first case calls resetCache() without an argument and has to end like userAction, where
    // neither the lookup nor the bootstrap model survives.
    const std::vector<Case> cases = {
        {std::nullopt, false, false},
        {LogoutReason::userAction, false, false},
        {LogoutReason::apiFailure, false, true},
        {LogoutReason::switchToNewProgram, true, true},
    };
    for (const Case& c : cases) {
        // signIn() assigns every value again, so what the previous case left in the container has
        // no influence on this one.
        SessionCache cache;
        signIn(cache);
        if (c.reason)
            cache.resetCache(*c.reason);
        else
            cache.resetCache();
        SessionCache next; // what the store holds now
        // The first view shows what the reset did in memory, the second what it did to the store;
        // a setter that changed only one of them would show up here.
        for (const SessionCache* view : {&cache, &next}) {
            EXPECT_FALSE(view->sessionId() || view->program() || view->programMembership() ||
                         view->profile() || view->assistantBootstrap());
            EXPECT_EQ(view->programsListAPIParams().has_value(), c.keepsLookup);
            EXPECT_EQ(view->bootstrapModel().has_value(), c.keepsBootstrap);
            // Only the current program's id leaves the biometric sets.
            EXPECT_EQ(view->programIdsWithBiometricsConfigured(), (std::set<qint64>{40}));
            EXPECT_TRUE(view->programIdsWithBiometricsDenied().empty());
            // signIn() set this flag, and none of the four ways to reset takes it back.
            EXPECT_TRUE(view->ssoSession());
        }
        // Checked on the key itself, because a new cache does not load the assistant's answer in
        // any case; its empty getter above says nothing about the store.
        EXPECT_FALSE(stored(Keys::assistantBootstrap));
        EXPECT_FALSE(cache.ssoCookies());
    }
}

TEST_F(SessionCacheTest, ResetWithoutAProgramLeavesTheBiometricKeysAlone) {
    SessionCache cache;
    // Without a program there is no id to take out of the sets, so they must not be written at
    // all, not even as empty ones.
    cache.resetCache(LogoutReason::apiFailure);
    EXPECT_FALSE(stored(Keys::programIdsWithBiometricsConfiguredKey) ||
                 stored(Keys::programIdsWithBiometricsDeniedKey));

    // A program in neither set still writes both back, unchanged.
    cache.setProgram(program(99, "zeta"));
    cache.resetCache();
    EXPECT_TRUE(stored(Keys::programIdsWithBiometricsConfiguredKey) &&
                stored(Keys::programIdsWithBiometricsDeniedKey));
}

TEST_F(SessionCacheTest, ProgramOfADeepLink) {
    SessionCache cache;
    const QUrl acmeLink(u"https://app.example.com/p/acme/feed"_qs);
    EXPECT_FALSE(cache.programFromDeepLink(acmeLink)); // no stored map
    cache.setAuthenticationProgram(program(13, "beta"));
    // The authentication program is set now, yet the answer is still nothing: it serves as a
    // fallback only once a map has been read.
    EXPECT_FALSE(cache.programFromDeepLink(acmeLink));

    // Written directly under the key that the lookup reads. The map goes from slug to program,
    // with acme as its one entry.
    Persister::shared().persistObject(
        ArchiveValue::dictionary({{u"acme"_qs, std::make_shared<Program>(program(12, "acme"))}}),
        QString::fromLatin1(Keys::allProgramsPersisterKey));
    struct Case {
        const char* url;
        std::optional<qint64> programId;
    };
    // The slug is the path part after /p/. acme finds program 12 in the map; other is not in the
    // map and falls back to 13. /acme has no /p/ before it and the bare host has no path, so
    // neither gets even the fallback.
    const std::vector<Case> cases = {
        {"https://app.example.com/p/acme/feed", 12},    {"https://app.example.com/p/acme", 12},
        {"https://app.example.com/p/other", 13}, // the authentication program
        {"https://app.example.com/acme", std::nullopt}, {"https://app.example.com", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Program> found =
            cache.programFromDeepLink(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(found ? std::optional<qint64>(found->programId) : std::nullopt, c.programId)
            << c.url;
    }

    // A map holding anything but programs is no map.
    Persister::shared().persistObject(ArchiveValue::dictionary({{u"acme"_qs, "text"}}),
                                      QString::fromLatin1(Keys::allProgramsPersisterKey));
    // Program 13 is still set as the authentication program, so an empty result shows that the
    // fallback is refused as well.
    EXPECT_FALSE(cache.programFromDeepLink(acmeLink));
}

TEST_F(SessionCacheTest, ReloadWritesBackWhatItReads) {
    SessionCache cache;
    // setObject() stores the bytes as they are. persistObject() would wrap them in a valid
    // archive, and the case of an unreadable key would be lost.
    Persister::shared().setObject(QByteArray("not an archive"),
                                  QString::fromLatin1(Keys::programPersisterKey));
    // One element of the wrong type spoils the whole set: 5 is a valid id, yet the reload keeps
    // nothing of {5, "x"}.
    Persister::shared().persistObject(ArchiveValue::set({qint64(5), "x"}),
                                      QString::fromLatin1(Keys::programIdsWithBiometricsDeniedKey));
    // The reload passes what it reads to the setters, so reading also writes. This is why the
    // checks below look at the store as well as at the cache.
    cache.getSessionFromDefaults();
    EXPECT_FALSE(cache.program());
    EXPECT_FALSE(stored(Keys::programPersisterKey)); // unreadable: removed by the setter
    EXPECT_TRUE(cache.programIdsWithBiometricsDenied().empty());
    // Nothing was stored under this key before. The reload read that as an empty set and wrote the
    // empty set back.
    EXPECT_EQ(
        Persister::shared().data(QString::fromLatin1(Keys::programIdsWithBiometricsConfiguredKey)),
        ArchiveValue::set({}));
    EXPECT_EQ(
        Persister::shared().data(QString::fromLatin1(Keys::programIdsWithBiometricsDeniedKey)),
        ArchiveValue::set({}));

    // The session id is read again from the keychain; what was just loaded stays.
    SessionCache other;
    // Stored through another instance, so the first cache can learn of both values only by its
    // reload.
    other.setSessionId(u"s-2"_qs);
    other.setProgramMembership(membership(42));
    // Order matters inside the reload: assigning the session id last through setSessionId() would
    // drop the membership that had just been read.
    cache.getSessionFromDefaults();
    EXPECT_EQ(cache.sessionId(), u"s-2"_qs);
    EXPECT_EQ(cache.programMembership(), membership(42));
}

TEST_F(SessionCacheTest, AChangedMemberIsReportedOncePerChange) {
    int reports = 0;
    // The counter is read right after each setter, so the test relies on the callback running
    // before the setter returns.
    SessionCache cache([&reports] { ++reports; });
    cache.setSessionId(u"s-1"_qs);
    EXPECT_EQ(reports, 0); // nobody before, nobody now
    cache.setProgram(program(12, "acme"));
    cache.setProgramMembership(membership(42));
    cache.setProfile(profile(9));
    // Program, membership and profile each change what analyticsMember() gives, hence one report
    // for each.
    EXPECT_EQ(reports, 3);
    cache.setProfile(profile(9)); // the same member
    // Not a part of the member, so storing it must not add a report.
    cache.setBootstrapModel(BootstrapModel(false));
    EXPECT_EQ(reports, 3);
    // The reset clears program, membership and profile together. Reporting them one by one would
    // give three reports and show the callback a half-cleared member.
    cache.resetCache(LogoutReason::switchToNewProgram); // one report for the whole reset
    EXPECT_EQ(reports, 4);
    EXPECT_FALSE(cache.analyticsMember().membershipId);
    cache.getSessionFromDefaults(); // nothing stored: still nobody
    EXPECT_EQ(reports, 4);
}

// The analytics service learns who the new member is before any event that follows a
// sign-in or a program switch.
class SessionCacheAnalyticsTest : public SessionCacheTest {
protected:
    void SetUp() override {
        SessionCacheTest::SetUp();
        // The service has to be running before its base URL goes into the endpoint below, so a
        // failed start ends the set-up here.
        ASSERT_GT(service.start(0), 0);
        service.route("POST", "/v1/batch", [](const testservice::RecordedRequest&) {
            testservice::Response ok;
            ok.body = "{}";
            return ok;
        });
        sdk::AnalyticsConfiguration configuration;
        configuration.writeKey = QStringLiteral("wk-test");
        configuration.endpoint = QUrl(QString::fromStdString(service.baseUrl() + "/v1/batch"));
        // With a threshold of one message nothing waits for a batch to fill; with a larger one the
        // tracked event could stay in the queue.
        configuration.flushAt = 1;
        client = std::make_shared<sdk::QueuedAnalyticsClient>(configuration);
    }

    // Joins the recorded batches into one list, so a message's position stands for its order of
    // arrival. Every call reads from the beginning, which allows it to be polled.
    QList<QJsonObject> delivered() const {
        QList<QJsonObject> messages;
        for (const auto& request : service.requestsTo("POST", "/v1/batch")) {
            const QJsonArray batch =
                QJsonDocument::fromJson(QByteArray::fromStdString(request.body))["batch"].toArray();
            for (const QJsonValue& message : batch)
                messages.append(message.toObject());
        }
        return messages;
    }

    /// The identify messages that arrived before the event `event`, in order.
    QList<QJsonObject> identifiesBefore(const QString& event) const {
        // Delivery does not finish within track(), so the test polls until the event has arrived.
        // Only then is the list of messages before it complete.
        EXPECT_TRUE(waitFor([&] {
            const QList<QJsonObject> messages = delivered();
            return std::any_of(messages.begin(), messages.end(), [&](const QJsonObject& m) {
                return m["event"].toString() == event;
            });
        }));
        QList<QJsonObject> identifies;
        // The list is read once more and may have grown since the wait; stopping at the first
        // match keeps later messages out.
        for (const QJsonObject& message : delivered()) {
            if (message["event"].toString() == event)
                break;
            if (message["type"].toString() == "identify")
                identifies.append(message);
        }
        // Covers everything since the test began, so a second call also returns the messages of
        // the first sign-in. Callers therefore look at the last one.
        return identifies;
    }

    // Members are destroyed in reverse order, so the fixture gives up its client while the service
    // object still exists.
    testservice::TestService service;
    std::shared_ptr<sdk::QueuedAnalyticsClient> client;
};

TEST_F(SessionCacheAnalyticsTest, SignInAndProgramSwitchIdentifyTheNewMemberAtOnce) {
    std::shared_ptr<ZRAnalytics> analytics;
    // The cache calls the analytics object and that object asks the cache for the member, so one
    // of them has to come first. The callback captures a pointer that is empty until the next
    // statement; a setter called in between would go through a null pointer.
    SessionCache cache([&analytics] { analytics->ensureUserIdentifiedForTracking(); });
    analytics = std::make_shared<ZRAnalytics>(client, [&cache] { return cache.analyticsMember(); });

    cache.setSessionId(u"s-1"_qs);
    cache.setProgram(program(12, "acme"));
    cache.setProgramMembership(membership(42));
    cache.setProfile(profile(9));
    analytics->track(u"AfterSignIn:load"_qs);
    // track() gets the bare name, while the delivered event carries the prefix iOS:, so the test
    // has to wait for the longer form.
    QList<QJsonObject> identifies = identifiesBefore(u"iOS:AfterSignIn:load"_qs);
    ASSERT_FALSE(identifies.isEmpty());
    // Each setter above may lead to an identify message of its own. The last one before the event
    // has to describe the complete member.
    EXPECT_EQ(identifies.last()["userId"].toString(), u"42"_qs);
    // The advocate id 9 comes from the profile and the program id 12 from the program. The values
    // 34 and 78 that the membership itself carries appear nowhere.
    EXPECT_EQ(identifies.last()["traits"].toObject(), (QJsonObject{{"advocate_id", 9},
                                                                   {"program_id", "12"},
                                                                   {"program_title", "Program 12"},
                                                                   {"brand_id", 4},
                                                                   {"program_membership_id", 42}}));

    cache.resetCache(LogoutReason::switchToNewProgram);
    cache.setSessionId(u"s-2"_qs);
    cache.setProgram(program(13, "beta"));
    cache.setProgramMembership(membership(77));
    // No profile is set after the switch; program and membership are enough to identify member 77.
    analytics->track(u"AfterSwitch:load"_qs);
    identifies = identifiesBefore(u"iOS:AfterSwitch:load"_qs);
    // The list still starts with the messages for 42. Had the new member been identified only
    // after the event, last() would give one of those.
    EXPECT_EQ(identifies.last()["userId"].toString(), u"77"_qs);
    EXPECT_EQ(identifies.last()["traits"].toObject()["program_id"].toString(), u"13"_qs);
}

// Hands the parent's identifier to the child, which shares no memory with it and needs the value
// for its comparison.
constexpr const char* identifierKey = "FERROLIN_TEST_EXPECTED_IDENTIFIER";

// A bundle like the share extension's: the app's identifier with ".share" after it.
QString writeExtensionBundle(const QString& folder) {
    // QFile::copy() creates no folders, so the path has to exist first.
    QDir().mkpath(folder);
    const QString appResources = foundation::Bundle::main().resourcePath();
    QFile::copy(appResources + u"/Config.plist"_qs, folder + u"/Config.plist"_qs);
    QFile info(folder + u"/Info.plist"_qs);
    if (!info.open(QIODevice::WriteOnly))
        return QString();
    // The group id leaves .share out, so com.example.app.share and com.example.app both lead to
    // group.com.example.app and the child opens the app's suite.
    const QString identifier = *foundation::Bundle::main().bundleIdentifier() + u".share"_qs;
    // Taken from the running bundle because the environment is part of the stored keys; with
    // another one the child would look under names the app never wrote.
    const QString environment =
        foundation::Bundle::main().objectForInfoDictionaryKey(u"Environment"_qs).toString();
    info.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>%1</string>
<key>CFBundleShortVersionString</key><string>3.6.3</string>
<key>CFBundleVersion</key><string>1</string>
<key>Environment</key><string>%2</string>
</dict></plist>
)")
                   .arg(identifier, environment)
                   .toUtf8());
    // The file object goes out of scope here, which closes the file and writes out its contents
    // before the caller starts the child.
    return folder;
}

TEST_F(SessionCacheTest, TheExtensionsProcessReadsTheSessionTheAppStored) {
    {
        // Destroyed before the child starts, so the session can reach the child only through the
        // stores.
        SessionCache cache;
        cache.setSessionId(u"s-from-app"_qs);
        cache.setProgram(program(12, "acme"));
        cache.setProgramMembership(membership(42));
        cache.setProfile(profile(9));
    }
    QProcessEnvironment settings;
    settings.insert(QString::fromLatin1(identifierKey), UniqueIdentifier().value());
    // Points the child's main bundle at the new folder, so that it reports the extension's
    // identifier instead of the app's.
    settings.insert(QString::fromLatin1(foundation::Bundle::resourcesEnvironmentKey),
                    writeExtensionBundle(container.homePath() + u"/extension"_qs));
    // The first text is the full name of the test below, so renaming that test means changing it
    // here too. The second is the role that test asks for.
    testsupport::ChildProcess child(u"SessionCacheChild.ReadsWhatTheAppStored"_qs, u"extension"_qs,
                                    settings);
    EXPECT_TRUE(child.finishedWell()) << child.output().toStdString();
}

TEST(SessionCacheChild, ReadsWhatTheAppStored) {
    // An ordinary run finds this test as well. It has no such role and nothing stored for it, so
    // the test steps aside.
    if (testsupport::ChildProcess::currentRole() != u"extension"_qs)
        GTEST_SKIP() << "runs only as the second process";
    const QString expectedIdentifier = qEnvironmentVariable(identifierKey);
    // Confirms that the extension's bundle is in force; under the app's own identifier the checks
    // below would say nothing about the extension.
    ASSERT_TRUE(foundation::Bundle::main().bundleIdentifier()->endsWith(u".share"_qs));
    SessionCache cache;
    cache.getSessionFromDefaults();
    EXPECT_EQ(cache.sessionId(), u"s-from-app"_qs);
    ASSERT_TRUE(cache.program());
    EXPECT_EQ(cache.program()->slug, u"acme"_qs);
    ASSERT_TRUE(cache.programMembership());
    EXPECT_EQ(cache.programMembership()->id, 42);
    EXPECT_EQ(cache.programMembership()->status, UserStatus::active);
    EXPECT_EQ(cache.profile(), profile(9));
    // Both processes have to find one identifier; a child that made its own would fail here.
    EXPECT_EQ(UniqueIdentifier::current().value(), expectedIdentifier);
}

} // namespace
