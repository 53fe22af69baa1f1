// The assistant's client and controllers against the test service's seeded member (user 5 of
// program 101): what they send, and what the notifications list writes into the assistant's
// store.
#include "API/AssistantAPI.h"
#include "API/Endpoint.h"
#include "API/ProfileAPI.h"
#include "API/ZRAPIClient.h"
#include "Lib/AssistantStore.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/AssistantSectionArrayObject.h"
#include "Modules/Assistant/AssistantLandingController.h"
#include "Modules/Assistant/AssistantNotificationsController.h"
#include "Modules/Assistant/AssistantSearchController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SeededSession.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ferrolin;
using testsupport::answer;

namespace {

// Gives each test its own running service, a signed-in session and an assistant client that talks
// to it over HTTP. Tests drive a controller or the client, wait for the outcome, then check three
// things: the requests the service recorded, the calls a fake screen received and the rows in the
// shared assistant store.
class AssistantServiceTest : public testsupport::ContainerTest {
protected:
    // The order matters: the service must be up before a client can be given its address, and the
    // session needs its program and membership before the profile is fetched through it. Port 0
    // leaves the choice of a free port to the system.
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        session.setSessionId(u"s-1"_qs);
        session.setProgram(
            *Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                           {u"default_content_channel_id"_qs, u"1001"_qs},
                                           {u"slug"_qs, u"northwind"_qs},
                                           {u"name"_qs, u"Northwind Voices"_qs}}));
        session.setProgramMembership(testsupport::seededMembership());
        bool fetched = false;
        ProfileAPI profiles(clientAt("/api/v2"), session);
        // The completion tells no more than that an answer came. The check of `session.profile()`
        // further down shows that it was a profile and that the call stored it in the session.
        profiles.getProfile(5, [&](const auto&, const auto&) { fetched = true; });
        ASSERT_TRUE(waitFor([&] { return fetched; })) << service.requests().size();
        ASSERT_TRUE(session.profile());
        // Forgets the profile request, so the tests count from zero.
        service.clearRequests();
        api = std::make_shared<AssistantAPI>(clientAt("/api"), session);
    }

    // The store is shared by the whole process: rows left here would turn up in the next test's
    // list or conversation.
    void TearDown() override { Storage::shared().deleteAllObjects(AssistantStore::shared()); }

    // The base path decides which paths the caller passes: profiles run on "/api/v2", while the
    // assistant runs on "/api" and its paths name "v3" themselves.
    std::shared_ptr<ZRAPIClient> clientAt(const std::string& path) {
        const QUrl base(QString::fromStdString(service.baseUrl() + path));
        return std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr);
    }

    // The path is matched whole, so a bootstrap request, whose path merely begins the same way, is
    // not among these. The failed bootstrap test relies on that.
    std::vector<testservice::RecordedRequest> notificationRequests() {
        return service.requestsTo("GET", "/api/v3/programs/101/users/5/assistant");
    }

    // The first row of each notifications section, top down, so every section must hold at least
    // one row. A row without text is a card and reads as "card " and its id: a notification 300
    // titled "First" that has a card gives "First", then "card 300".
    static QStringList storedTexts() {
        QStringList texts;
        // Creates the array when there is none. A check that the store is empty must therefore
        // look at the objects directly and not call this first.
        const AssistantSectionArrayObject array = Storage::findOrCreateAssistantSectionArray(
            AssistantStore::shared(), u"notifications"_qs);
        for (const objectdb::Object& section : array.items().toVector()) {
            const AssistantRowObject row(AssistantSectionObject(section).rows().at(0));
            texts.append(row.text().value_or(u"card "_qs + row.id()));
        }
        return texts;
    }

    /// Each row of the "search" conversation as "<section kind> <row kind>: <text>".
    static QStringList conversation() {
        QStringList rows;
        const AssistantSectionArrayObject array =
            Storage::findOrCreateAssistantSectionArray(AssistantStore::shared(), u"search"_qs);
        for (const objectdb::Object& stored : array.items().toVector()) {
            const AssistantSectionObject section(stored);
            // One line per row, not per section: two bubbles grouped in one section give two
            // lines, so the number of sections has to be checked apart.
            for (const objectdb::Object& row : section.rows().toVector())
                rows.append(section.type() + u' ' + AssistantRowObject(row).type() + u": "_qs +
                            AssistantRowObject(row).text().value_or(QString()));
        }
        return rows;
    }

    // For tests that need a bootstrap in the session but do not test its loading. The request is
    // forgotten afterwards, so it does not show in their counts.
    void loadBootstrap() {
        bool loaded = false;
        api->getBootstrap([&](const auto&, const auto&) { loaded = true; });
        ASSERT_TRUE(waitFor([&] { return loaded; }));
        service.clearRequests();
    }

    // Members are destroyed in reverse order: the client goes first, then the session it was built
    // with, and the service last.
    testservice::TestService service;
    SessionCache session;
    std::shared_ptr<AssistantAPI> api;
};

// Counts the answers and keeps the latest one. Model and error are both overwritten each time, so
// a failed load after a good one would not leave the old model standing.
class RecordingLanding : public AssistantLandingViewProtocol {
public:
    void didLoadNotifications(const std::optional<AssistantLandingNotificationsViewModel>& model,
                              const std::optional<ZRAPIError>& error) override {
        ++loads;
        last = model;
        lastError = error;
    }
    int loads = 0;
    std::optional<AssistantLandingNotificationsViewModel> last;
    std::optional<ZRAPIError> lastError;
};

/// The notifications list's screen: the top of the list is on screen; the scrolls are kept.
class TopOfListScreen : public AssistantNotificationsView {
public:
    void trackVisibleCells() override {}
    void reloadData() override { ++reloads; }
    // Changes are ignored here; the tests read the resulting rows from the store instead.
    void applySectionChanges(const std::vector<int>&, const std::vector<int>&,
                             const std::vector<int>&) override {}
    void scrollToItem(int section, int) override { scrolledTo = section; }
    void scrollToBottom(bool) override { scrolledToBottom = true; }
    // The first item of the first section counts as visible whatever was scrolled to, so to the
    // controller the list stays at its top.
    bool isItemVisible(int section, int item) const override { return section == 0 && item == 0; }
    void startTopSpinner() override { spinning = true; }
    void stopTopSpinner() override { spinning = false; }
    int reloads = 0;
    std::optional<int> scrolledTo;
    bool scrolledToBottom = false;
    bool spinning = false;
};

// Two loads in a row must give one bootstrap request and two notification requests: the second
// load finds the bootstrap in the session and goes straight on to the notifications.
TEST_F(AssistantServiceTest, TheLandingAsksForTheBootstrapOnlyWhileNoneIsStored) {
    auto landing = std::make_shared<RecordingLanding>();
    AssistantLandingController controller(api, session);
    controller.setView(landing);
    controller.loadLanding();
    ASSERT_TRUE(waitFor([&] { return landing->loads == 1; }));
    controller.loadLanding();
    ASSERT_TRUE(waitFor([&] { return landing->loads == 2; }));

    EXPECT_EQ(service.requestsTo("GET", "/api/v3/programs/101/users/5/assistant/bootstrap").size(),
              1u);
    ASSERT_TRUE(session.assistantBootstrap());
    EXPECT_EQ(session.assistantBootstrap()->landing.title(), u"What’s new"_qs);
    // What was stored with it (made while the answer was read) reads back as the same answer.
    SessionCache next;
    // A fresh cache has nothing in memory, so what it compares equal with must have come from the
    // stored defaults.
    next.getSessionFromDefaults();
    EXPECT_EQ(next.assistantBootstrap(), session.assistantBootstrap());
    const auto sent = notificationRequests();
    ASSERT_EQ(sent.size(), 2u);
    // The landing asks for 10 unacknowledged notifications. The total of 14 is therefore larger
    // than the number of rows, and both numbers must reach the view.
    EXPECT_EQ(sent[0].query, "page_size=10&page=1&unacknowledged=true");
    ASSERT_TRUE(landing->last);
    ASSERT_EQ(landing->last->notificationsRows.size(), 10u);
    EXPECT_EQ(landing->last->totalRecords, 14);
    // Positions count from 0 in the order of the answer, so the third row has position 2.
    EXPECT_EQ(landing->last->notificationsRows[2].id, 302);
    EXPECT_EQ(landing->last->notificationsRows[2].position, 2);
}

// A page of notifications listing far more than asked for is read a page long: the landing's
// first 10, the list's first 20 (a full page, so another is asked for).
TEST_F(AssistantServiceTest, AnAnswerListingMoreThanAPageIsReadAPageLong) {
    // Takes one seeded notification as the pattern for the long list, so that each copy has the
    // fields the service really sends.
    const QJsonObject notification =
        QJsonDocument::fromJson(QByteArray::fromStdString(testservice::ServiceUrl::seededFile(
            "api/v3/assistant/notifications-1.json", service.baseUrl())))[u"assistant"_qs][0]
            .toObject();
    // The copies get the ids 5000 to 5999. They must differ: a notification listed twice is shown
    // once, so equal ids would shrink the list for another reason than the page length.
    QJsonArray notifications;
    for (int index = 0; index < 1000; ++index) {
        QJsonObject copy = notification;
        copy[u"id"_qs] = QString::number(5000 + index);
        notifications.append(copy);
    }
    const std::string page =
        QJsonDocument(QJsonObject{{u"assistant"_qs, notifications}}).toJson().toStdString();
    // The route answers whatever the query says, so the landing's request for 10 and the list's
    // request for 20 both get all 1000.
    service.route("GET", "/api/v3/programs/101/users/5/assistant",
                  [page](const testservice::RecordedRequest&) { return answer(200, page); });
    loadBootstrap();
    auto landing = std::make_shared<RecordingLanding>();
    AssistantLandingController controller(api, session);
    controller.setView(landing);
    controller.loadLanding();
    ASSERT_TRUE(waitFor([&] { return landing->loads == 1; }));
    ASSERT_TRUE(landing->last);
    EXPECT_EQ(landing->last->notificationsRows.size(), 10u);

    // Building the controller is enough to make it ask for its first page; no screen is needed and
    // nothing else is called.
    auto list = std::make_unique<AssistantNotificationsController>(api, AssistantStore::shared());
    ASSERT_TRUE(waitFor([&] { return list->currentPage() == 1; }));
    // Twenty were asked for and twenty kept, which counts as a full page. Had the rest been kept
    // too, the store would hold 1000 cards instead of 20.
    EXPECT_FALSE(list->onLastPage());
    EXPECT_EQ(AssistantStore::shared()->objects(u"AssistantSubjectObject"_qs).count(), 20);
    list.reset();
}

// Answers the app does not page keep every element of every list up to a bound far above
// anything the service lists; what a longer list loses is logged once for the answer.
TEST_F(AssistantServiceTest, AnswersThatAreNoPageKeepEveryElementUpToTheBound) {
    // Writes the list as text: three copies of x give "[x,x,x]". Space is reserved first because
    // the longest list has 100000 elements.
    const auto listOf = [](const std::string& element, int count) {
        std::string list = "[";
        list.reserve(element.size() * size_t(count) + 2);
        for (int index = 0; index < count; ++index)
            list += (index ? "," : "") + element;
        return list + "]";
    };
    QJsonObject bootstrap =
        QJsonDocument::fromJson(QByteArray::fromStdString(testservice::ServiceUrl::seededFile(
                                    "api/v3/assistant/bootstrap.json", service.baseUrl())))
            .object();
    QJsonObject landing = bootstrap[u"landing"_qs].toObject();
    // A marker in place of the buttons; the real list is put there as text for each length.
    landing[u"buttons"_qs] = u"@list"_qs;
    bootstrap[u"landing"_qs] = landing;
    const std::string bootstrapText =
        QJsonDocument(bootstrap).toJson(QJsonDocument::Compact).toStdString();
    const std::string button =
        R"({"button_text":"Search","type":"navigation","name":"search","endpoint":"zr://search"})";
    const std::string result =
        R"({"id":"c1","type":"content","title":"Result","deeplink_url":"zr://post/1183"})";
    const std::string channel = R"({"type":"cta","attributes":{"id":1,"subject_id":"1002",)"
                                R"("subtype":"channel_follow","title":"Sales","buttons":[]}})";
    // One kind of answer: how to write its body with a given number of elements, and how to ask
    // for it and count what was kept. A new kind also needs its path among the routes in the loop
    // below.
    struct Kind {
        const char* name;
        std::function<std::string(int count)> answer;
        /// Asks for the answer; the completion gets how many elements were kept (none: failed).
        std::function<void(std::function<void(std::optional<size_t>)>)> ask;
    };
    const std::string findPath = "/api/v3/programs/101/users/5/assistant/find";
    ProfileAPI profiles(clientAt("/api/v2"), session);
    const Kind kinds[] = {
        {"bootstrap",
         [&](int count) {
             // Works on a copy, so the marker is still there for the next length. The 7 characters
             // replaced are "@list" and its two quotes, which makes the button list a JSON array
             // and not a string.
             std::string text = bootstrapText;
             return text.replace(text.find("\"@list\""), 7, listOf(button, count));
         },
         [&](auto kept) {
             api->getBootstrap([kept](const auto& reply, const auto&) {
                 kept(reply ? std::optional(reply->landing.buttons.size()) : std::nullopt);
             });
         }},
        {"search",
         [&](int count) {
             return R"({"search":[{"author_type":"bot","author":"assistant","name":"ZU Vov",)"
                    R"("text":"Found","subject":{"type":"carousel","items":)" +
                    listOf(result, count) + "}}]}";
         },
         [&](auto kept) {
             // Dropping the first 5 characters removes "/api/", which the client's base address
             // already supplies.
             api->search(QString::fromStdString(findPath).mid(5), u"all"_qs, 101,
                         [kept](const auto& reply, const auto&) {
                             // An answer of the wrong shape reports no count at all, so a refusal
                             // cannot be mistaken for a list that kept 0 elements.
                             if (!reply || reply->responses.size() != 1 ||
                                 !reply->responses[0].subject ||
                                 !reply->responses[0].subject->items)
                                 return kept(std::nullopt);
                             kept(reply->responses[0].subject->items->size());
                         });
         }},
        {"followed channels",
         [&](int count) {
             return R"({"feed":[{"type":"carousel","attributes":{"id":9,"cards":)" +
                    listOf(channel, count) + "}}]}";
         },
         [&](auto kept) {
             profiles.getFollowingChannels(34, [kept](const auto& channels, const auto&) {
                 kept(channels ? std::optional(channels->size()) : std::nullopt);
             });
         }},
    };
    // 25 is more than either page size, 10 or 20, so a page limit applied by mistake would show.
    // 1000 is the bound itself and loses nothing; 100000 is cut to 1000.
    const std::pair<int, size_t> lengths[] = {{25, 25}, {1000, 1000}, {100000, 1000}};
    for (const Kind& kind : kinds) {
        for (const auto& [sent, expected] : lengths) {
            SCOPED_TRACE(std::string(kind.name) + " listing " + std::to_string(sent));
            const std::string text = kind.answer(sent);
            const auto served = [text](const testservice::RecordedRequest&) {
                return answer(200, text);
            };
            // All three paths serve the same text, since each kind asks for just one of them.
            // Setting the routes again in each round replaces the previous body.
            service.route("GET", "/api/v3/programs/101/users/5/assistant/bootstrap", served);
            service.route("GET", findPath, served);
            service.route("GET", "/api/v2/profiles/34/contents/following", served);
            // A new capture each round, so the lines counted below belong to this answer alone.
            LogCapture log;
            // The outer optional is empty until the completion runs, the inner one when the
            // request failed. The wait needs the first and the assertion after it the second.
            std::optional<std::optional<size_t>> kept;
            kind.ask([&](std::optional<size_t> count) { kept = count; });
            ASSERT_TRUE(waitFor([&] { return kept.has_value(); }));
            ASSERT_TRUE(*kept);
            EXPECT_EQ(**kept, expected);
            // One line for the 100000 elements, not one for each of the 99000 dropped, and none
            // for the two lengths that fit.
            EXPECT_EQ(log.containing(u"listed more than is read"_qs).size(),
                      sent > int(expected) ? 1 : 0);
        }
    }
}

TEST_F(AssistantServiceTest, AFailedBootstrapEndsTheLoadWithItsError) {
    // The status is 200 and the body is valid JSON, but an array where an object is expected, so
    // the failure comes from reading the answer and not from the transport.
    service.route("GET", "/api/v3/programs/101/users/5/assistant/bootstrap",
                  [](const testservice::RecordedRequest&) { return answer(200, "[]"); });
    auto landing = std::make_shared<RecordingLanding>();
    AssistantLandingController controller(api, session);
    controller.setView(landing);
    controller.loadLanding();
    ASSERT_TRUE(waitFor([&] { return landing->loads == 1; }));
    EXPECT_FALSE(landing->last);
    ASSERT_TRUE(landing->lastError);
    EXPECT_EQ(landing->lastError->title(), ZRAPIError::incorrectResponseError().title());
    // The load stops at the bootstrap: the view hears of it once, with the error, and no
    // notifications are requested.
    EXPECT_TRUE(notificationRequests().empty());
}

TEST_F(AssistantServiceTest, AcknowledgementsGoOneByOneOrAllAtOnce) {
    AssistantLandingController controller(api, session);
    int answered = 0;
    // Starts out holding an error, so finding it empty later proves that the completion ran and
    // reported success.
    std::optional<ZRAPIError> outcome = ZRAPIError(u"not yet"_qs);
    AssistantLandingRowViewModel row;
    row.id = 57;
    row.position = 2;
    controller.notificationTapped(row, [&](const auto& error) {
        ++answered;
        outcome = error;
    });
    // No completion is passed here, so the test has to watch the service for the request to
    // arrive.
    controller.clearAllNotifications();
    ASSERT_TRUE(waitFor([&] { return answered == 1; }));
    EXPECT_FALSE(outcome);
    const std::string member = "/api/v3/programs/101/users/5/assistant/notifications/";
    EXPECT_EQ(service.requestsTo("PUT", member + "57/acknowledge").size(), 1u);
    ASSERT_TRUE(
        waitFor([&] { return service.requestsTo("PUT", member + "acknowledge_all").size() == 1; }));

    // A card without an id is never acknowledged as notification 0.
    AssistantLandingRowViewModel anonymous;
    std::optional<ZRAPIError> refused;
    controller.notificationTapped(anonymous, [&](const auto& error) { refused = error; });
    // Checked without waiting: the refusal is delivered before `notificationTapped` returns, as no
    // request is made.
    ASSERT_TRUE(refused);
    EXPECT_TRUE(service.requestsTo("PUT", member + "0/acknowledge").empty());

    // The list acknowledges a tapped card by its notification's id; a card whose notification
    // came without one names none.
    AssistantNotificationsController list(api, AssistantStore::shared());
    // The first id is not a number and must lead to no request. It is tapped before card 101, so
    // by the time that acknowledgement arrives a wrong one would have been started too.
    list.cardTapped(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"_qs, std::nullopt, 3);
    list.cardTapped(u"101"_qs, std::nullopt, 5);
    ASSERT_TRUE(
        waitFor([&] { return service.requestsTo("PUT", member + "101/acknowledge").size() == 1; }));
    // Lets calls that are still queued run before the requests are counted, so a late
    // acknowledgement is not missed.
    EXPECT_TRUE(waitForQueuedCalls());
    // Expects 3 in total: notification 57, the one for all, and card 101. Checking the total also
    // catches an acknowledgement sent to a path that no other check looks at.
    size_t acknowledgements = 0;
    for (const testservice::RecordedRequest& request : service.requests())
        acknowledgements += request.method == "PUT";
    EXPECT_EQ(acknowledgements, 3u);
}

TEST_F(AssistantServiceTest, SearchSendsTheMembersTextAsOneQueryValue) {
    // Each text holds a character with a meaning of its own in a URL: an unescaped "&" would end
    // the value, "+" can be read as a space, and "#" would cut off the rest of the address.
    for (const QString& query : {u"R&D"_qs, u"a+b"_qs, u"x?y"_qs, u"rock & roll = #1"_qs}) {
        SCOPED_TRACE(query.toStdString());
        service.clearRequests();
        std::optional<AssistantSearchResponseCodable> reply;
        api->search(u"v3/programs/101/users/5/assistant/find?category=people"_qs, query, 101,
                    [&](const auto& answer, const auto&) { reply = answer; });
        ASSERT_TRUE(waitFor([&] { return reply.has_value(); }));
        EXPECT_EQ(reply->responses.size(), 1u);
        const auto sent = service.requestsTo("GET", "/api/v3/programs/101/users/5/assistant/find");
        ASSERT_EQ(sent.size(), 1u);
        const auto& items = sent[0].queryItems;
        // Unescaped, "R&D" would arrive as a query of "R" and a separate item "D". The category
        // comes from the address passed in and must survive beside the added query and program.
        ASSERT_EQ(items.count("query"), 1u);
        EXPECT_EQ(QString::fromStdString(items.find("query")->second), query);
        EXPECT_EQ(items.find("category")->second, "people");
        EXPECT_EQ(items.find("program")->second, "101");
    }
}

// Sends each body through the client and also decodes it in one piece, then requires the same
// reply, the same error title and the same log lines from both. A change to how the client reads
// find answers must keep all three.
TEST_F(AssistantServiceTest, AFindAnswerReadsAndRefusesAsTheWholeAnswerReadAtOnce) {
    const std::string text =
        R"({"author_type":"bot","author":"assistant","name":"ZU Vov","text":"Found"})";
    const auto carousel = [](const std::string& result) {
        return R"({"author_type":"bot","author":"assistant","name":"ZU Vov","text":"Here",)"
               R"("subject":{"type":"carousel","items":[)" +
               result + "]}}";
    };
    const std::string linked = carousel(
        R"({"id":"c1","type":"content","title":"Result","deeplink_url":"zr://post/1183"})");
    // A result without a `deeplink_url`. It makes the whole answer unreadable, even with good
    // messages before and after it, as the third case below shows.
    const std::string unlinked = carousel(R"({"id":"c2","type":"content","title":"Lost"})");
    // Each body with whether it can be read. The refusals cover a null message, a bad result in
    // the middle, an array in place of a message, a "search" that is an object or null, a missing
    // "search" and an answer that is no object.
    const struct {
        std::string body;
        bool reads;
    } answers[] = {
        {R"({"search":[)" + text + ',' + linked + ',' + text + "]}", true},
        {R"({"search":[)" + text + ",null," + linked + "]}", false},
        {R"({"search":[)" + linked + ',' + text + ',' + unlinked + ',' + linked + "]}", false},
        {R"({"search":[[]]})", false},
        {R"({"search":{}})", false},
        {R"({"search":null})", false},
        {R"({"answers":[]})", false},
        {"[]", false},
    };
    const std::string findPath = "/api/v3/programs/101/users/5/assistant/find";
    for (const auto& [body, reads] : answers) {
        SCOPED_TRACE(body);
        // The answer read whole, and the lines its refusal logs.
        std::optional<AssistantSearchResponseCodable> whole;
        std::optional<ZRAPIError> refusal;
        QStringList refusalLines;
        {
            // The inner block ends this capture before the client's own starts, which keeps the
            // lines of the two readings apart.
            const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(body));
            LogCapture log;
            try {
                whole = Endpoint::decodedObject<AssistantSearchResponseCodable>(
                    parsed.isObject() ? QJsonValue(parsed.object()) : QJsonValue(parsed.array()));
            } catch (const std::exception& refused) {
                refusal = Endpoint::errorOf(refused);
            }
            refusalLines = log.containing(u"could not be read"_qs);
        }
        // Holds the reference itself to the table. Without it, two readings that were wrong in the
        // same way would still compare equal.
        ASSERT_EQ(whole.has_value(), reads);
        service.route("GET", findPath,
                      [body](const testservice::RecordedRequest&) { return answer(200, body); });
        LogCapture log;
        // The outer optional tells that the completion ran; the inner one is the reply, which is
        // empty for a refused answer.
        std::optional<std::optional<AssistantSearchResponseCodable>> reply;
        std::optional<ZRAPIError> error;
        api->get(QString::fromStdString(findPath).mid(5), 101,
                 [&](auto answered, const auto& failure) {
                     reply = std::move(answered);
                     error = failure;
                 });
        ASSERT_TRUE(waitFor([&] { return reply.has_value(); }));
        // For a refused body both sides are empty, so nothing read before the bad element may be
        // handed over as a partial answer.
        EXPECT_EQ(*reply, whole);
        const auto titleOf = [](const std::optional<ZRAPIError>& failure) {
            return failure ? std::optional(failure->title()) : std::nullopt;
        };
        EXPECT_EQ(titleOf(error), titleOf(refusal));
        EXPECT_EQ(log.containing(u"could not be read"_qs), refusalLines);
    }
}

TEST_F(AssistantServiceTest, AnAnswerWithoutABodyIsTheResponseTypeError) {
    // A success status with an empty body must end with the same error as a body of the wrong
    // shape, not with an empty reply.
    service.route("GET", "/api/v3/programs/101/users/5/assistant/search",
                  [](const testservice::RecordedRequest&) { return answer(200, ""); });
    std::optional<ZRAPIError> error;
    api->getInitialSearch([&](const auto&, const auto& failure) { error = failure; });
    ASSERT_TRUE(waitFor([&] { return error.has_value(); }));
    EXPECT_EQ(error->title(), ZRAPIError::incorrectResponseError().title());
}

TEST_F(AssistantServiceTest, NotificationsArePagedByTwentyAndWrittenTopDown) {
    auto controller =
        std::make_unique<AssistantNotificationsController>(api, AssistantStore::shared());
    auto screen = std::make_shared<TopOfListScreen>();
    controller->setView(screen);
    // 20 notifications, 13 with a card: the answer's last on top, its first at the bottom, in
    // view (whether the page is drawn with the list's first display or as a change of it).
    ASSERT_TRUE(waitFor([&] {
        // 20 notifications and 13 cards make 33 sections, so 32 is the index of the lowest one.
        return controller->numberOfSections() == 33 &&
               (screen->scrolledTo == 32 || screen->scrolledToBottom);
    }));
    EXPECT_EQ(controller->currentPage(), 1);
    EXPECT_FALSE(controller->onLastPage());
    QStringList texts = storedTexts();
    // The answer is written in reverse, with each card under its own text. The last line is
    // therefore the card of the answer's first notification, 109.
    EXPECT_EQ(texts.first(), u"A new story was published: Quarterly results are in"_qs);
    EXPECT_EQ(texts.last(), u"card 109"_qs);

    controller->scrollDidEnd(false); // moved upwards: nothing
    controller->scrollDidEnd(true);
    controller->scrollDidEnd(true); // one page at a time
    EXPECT_TRUE(screen->spinning);
    ASSERT_TRUE(waitFor([&] { return controller->currentPage() == 2 && !screen->spinning; }));
    // Three calls to `scrollDidEnd` have led to one further request: the upward move asks for
    // nothing, and the second downward one comes while page 2 is loading.
    const auto sent = notificationRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].query, "page_size=20&page=1");
    EXPECT_EQ(sent[1].query, "page_size=20&page=2");
    // The second page adds 4 sections above the 33 already there.
    ASSERT_TRUE(waitFor([&] { return storedTexts().size() == 37; }));
    texts = storedTexts();
    EXPECT_EQ(texts.first(),
              u"Ada Moss liked your post about breakfast with the Lisbon comms team"_qs);
    // With 4 new sections on top, the former first one now has index 4, which is also where the
    // screen must be scrolled to so that the view does not jump.
    EXPECT_EQ(texts[4], u"A new story was published: Quarterly results are in"_qs);
    // The section that was on top before stays in view; the short page was the last.
    ASSERT_TRUE(waitFor([&] { return screen->scrolledTo == 4; }));
    EXPECT_TRUE(controller->onLastPage());
    // After the last page another scroll must not ask for a page 3, so the count stays at 2.
    controller->scrollDidEnd(true);
    EXPECT_EQ(notificationRequests().size(), 2u);

    // Leaving deletes the list's sections and rows and the cards only they showed.
    controller.reset();
    // Includes the array that holds the sections. `storedTexts` would create it again, so it must
    // not be called before this check.
    for (const char* type : {"AssistantSectionArrayObject", "AssistantSectionObject",
                             "AssistantRowObject", "AssistantSubjectObject"})
        EXPECT_TRUE(AssistantStore::shared()->objects(QString::fromLatin1(type)).isEmpty()) << type;
}

// A notification that a page lists twice is shown once, and leaving the list leaves none of
// its records behind.
TEST_F(AssistantServiceTest, ANotificationListedTwiceIsShownOnceAndLeavesNothingBehind) {
    service.route(
        "GET", "/api/v3/programs/101/users/5/assistant", [](const testservice::RecordedRequest&) {
            // The title serves as both the notification's text and its card's title, so each one
            // makes two sections.
            const auto notification = [](const char* id, const char* title) {
                return std::string(R"({"id":")") + id +
                       R"(","author_type":"system","name":"Assistant","text":")" + title +
                       R"(","subject":{"type":"notification","title":")" + title + R"("}})";
            };
            return answer(200, R"({"assistant":[)" + notification("300", "First") + "," +
                                   notification("300", "Again") + "," +
                                   notification("301", "Other") + "]}");
        });
    auto controller =
        std::make_unique<AssistantNotificationsController>(api, AssistantStore::shared());
    ASSERT_TRUE(waitFor([&] { return controller->currentPage() == 1; }));
    // Three entries give four sections, not six. The first listing of 300 wins, so "Again" appears
    // nowhere, and the order is again the answer's reversed.
    EXPECT_EQ(storedTexts(),
              (QStringList{u"Other"_qs, u"card 301"_qs, u"First"_qs, u"card 300"_qs}));
    // Two cards and not three: the card of the dropped duplicate must not stay in the store, where
    // no row would lead to its removal.
    EXPECT_EQ(AssistantStore::shared()->objects(u"AssistantSubjectObject"_qs).count(), 2);
    controller.reset();
    for (const char* type :
         {"AssistantSectionObject", "AssistantRowObject", "AssistantSubjectObject"})
        EXPECT_TRUE(AssistantStore::shared()->objects(QString::fromLatin1(type)).isEmpty()) << type;
}

TEST_F(AssistantServiceTest, AFailedPageIsAskedForAgainAndShowsItsError) {
    {
        auto controller =
            std::make_unique<AssistantNotificationsController>(api, AssistantStore::shared());
        ASSERT_TRUE(waitFor([&] { return controller->currentPage() == 1; }));
        auto screen = std::make_shared<TopOfListScreen>();
        controller->setView(screen);
        // Replaced after the first page has arrived, so the failure hits page 2 and not the
        // opening of the list.
        service.route("GET", "/api/v3/programs/101/users/5/assistant",
                      [](const testservice::RecordedRequest&) {
                          return answer(500, R"({"errors":[{"title":"Try later"}]})");
                      });
        controller->loadNextPage();
        ASSERT_TRUE(waitFor([&] { return !controller->isLoading() && !screen->spinning; }));
        // The page number moves on with a success alone, which is why the next call asks for page
        // 2 again and skips nothing.
        EXPECT_EQ(controller->currentPage(), 1);
        // The 33 sections of the first page plus one that shows the error.
        ASSERT_TRUE(waitFor([&] { return storedTexts().size() == 34; }));
        controller->loadNextPage();
        ASSERT_TRUE(waitFor([&] { return !controller->isLoading(); }));
        const auto sent = notificationRequests();
        // Page 1, the failed page 2 and its repeat.
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[2].query, "page_size=20&page=2");
    }
}

TEST_F(AssistantServiceTest, ACategorySearchOpensWithItsMessagesAndSendsTheQueryThere) {
    // The opening message of a category search is taken from the bootstrap, so it has to be in the
    // session before the controller is built. It is there at once, without a wait.
    loadBootstrap();
    AssistantSearchController controller(AssistantSearchType::people, api, AssistantStore::shared(),
                                         session);
    EXPECT_TRUE(controller.isCategorySearch());
    EXPECT_EQ(conversation(), QStringList{u"received text: Who are you looking for?"_qs});

    controller.search(u"R&D"_qs, std::nullopt);
    EXPECT_TRUE(controller.isLoading());
    // Skips the opening message. The member's bubble and the loading row are written before
    // `search` returns, so they can be checked before any answer arrives.
    EXPECT_EQ(conversation().mid(1),
              (QStringList{u"sent text: R&D"_qs, u"received loading: ..."_qs}));
    // The loading row goes once the answer's sections are made; they are stored a slice at a
    // time after that, so the answer is in the conversation a turn or more later.
    ASSERT_TRUE(waitFor([&] { return !controller.isLoading() && conversation().size() == 5; }));
    // The loading row has given way to three received sections. With the opening message and the
    // member's bubble that makes the 5 rows waited for.
    EXPECT_EQ(
        conversation().mid(1),
        (QStringList{u"sent text: R&D"_qs, u"received text: Here is what I found"_qs,
                     u"received results: Here is what I found"_qs, u"received categories: "_qs}));
    const auto sent = service.requestsTo("GET", "/api/v3/programs/101/users/5/assistant/find");
    ASSERT_EQ(sent.size(), 1u);
    // No category was passed to `search`; it follows from the controller being made for people.
    EXPECT_EQ(sent[0].queryItems.find("category")->second, "people");
    EXPECT_EQ(sent[0].queryItems.find("query")->second, "R&D");

    // A suggestion asks its own endpoint with its title as the member's bubble.
    controller.suggestionTapped({u"More stories"_qs,
                                 u"v3/programs/101/users/5/assistant/find?category=contents"_qs,
                                 u"GET"_qs});
    ASSERT_TRUE(waitFor([&] { return !controller.isLoading(); }));
    const auto again = service.requestsTo("GET", "/api/v3/programs/101/users/5/assistant/find");
    ASSERT_EQ(again.size(), 2u);
    // The suggestion's address is used as it stands: its own category replaces the controller's,
    // and the title shown in the bubble is not sent as a query.
    EXPECT_EQ(again[1].queryItems.find("category")->second, "contents");
    EXPECT_EQ(again[1].queryItems.count("query"), 0u);
    EXPECT_TRUE(conversation().contains(u"sent text: More stories"_qs));
}

TEST_F(AssistantServiceTest, TheGeneralSearchAddsTheServicesOpeningMessagesAndShowsFailures) {
    // The general search opens with two bubbles: one is stored with the bootstrap, the other has
    // to be asked for, hence the wait for the second row.
    loadBootstrap();
    AssistantSearchController controller(AssistantSearchType::searchDefault, api,
                                         AssistantStore::shared(), session);
    // The opening bubbles of one author flow into one section.
    ASSERT_TRUE(waitFor([&] { return conversation().size() == 2; }));
    EXPECT_EQ(conversation(),
              (QStringList{u"received text: What are you looking for?"_qs,
                           u"received text: Hi! I can find people, channels and stories."_qs}));
    // Two rows but one section: bubbles that follow each other from the same author are grouped,
    // which `conversation` alone would not show.
    EXPECT_EQ(Storage::findOrCreateAssistantSectionArray(AssistantStore::shared(), u"search"_qs)
                  .items()
                  .count(),
              1);

    // Only the find path fails, and the opening messages are already in place by now, so the error
    // row can come from nothing but the search.
    service.route("GET", "/api/v3/programs/101/users/5/assistant/find",
                  [](const testservice::RecordedRequest&) {
                      return answer(500, R"({"errors":[{"title":"Search is resting"}]})");
                  });
    controller.search(u"x?y"_qs, std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !controller.isLoading(); }));
    const QStringList rows = conversation();
    EXPECT_EQ(rows.mid(2, 1), QStringList{u"sent text: x?y"_qs});
    // Two opening bubbles, the member's text and the error: the loading row must be gone after a
    // failure too. The size is asserted first because the next line reads index 3.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[3].startsWith(u"received error: "_qs)) << rows[3].toStdString();
}

} // namespace
