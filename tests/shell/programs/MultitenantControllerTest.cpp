// The program chooser against the test service: from the discovery flow through lookups to a
// chosen program's login, the switch that signs out first, the stored lookup, and back.
#include "tests/shell/ShellEnvironment.h"

#include "Lib/SessionCache.h"
#include "Modules/Multitenant/MultitenantController.h"
#include "Modules/Multitenant/MultitenantNavigationController.h"
#include "Modules/Multitenant/ProgramsFinderViewController.h"
#include "Modules/Multitenant/ProgramsList/ProgramsListViewController.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AlertController.h"
#include "tests/support/TestServiceValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;
using Key = ApplicationRouterContextKey;

namespace {

// Builds the lookup's JSON answer with ids counting up from 101: a count of 2 gives 101 "Program
// 0" with slug p0 and 102 "Program 1" with slug p1, while 0 gives an empty programs array. The
// tests rely on these ids, since 101 is also the program openSwitchingList() signs in to.
std::string lookupAnswer(int count) {
    QJsonArray programs;
    for (int index = 0; index < count; ++index)
        programs.append(QJsonObject{{u"id"_qs, QString::number(101 + index)},
                                    {u"default_content_channel_id"_qs, u"1001"_qs},
                                    {u"slug"_qs, u"p"_qs + QString::number(index)},
                                    {u"name"_qs, u"Program %1"_qs.arg(index)}});
    return QJsonDocument(QJsonObject{{u"programs"_qs, programs}}).toJson().toStdString();
}

// Runs the chooser with the app's real discovery and lookup clients, so searches reach the test
// service, while branding and sign-out are replaced by recorders. A login is never opened here:
// the router only records the destination and its context, and loginProgram() reads the chosen
// program back from there.
class MultitenantControllerTest : public ShellTest {
protected:
    // SearchOutcomes calls this again for each row, so the recorders are emptied here and not left
    // to their member initialisers, which run only once per test.
    void SetUp() override {
        ShellTest::SetUp();
        brandingFails = false;
        applied.clear();
        logouts.clear();
    }
    void TearDown() override {
        // The recorded login context holds the chooser, whose list holds the router: let go.
        router->contexts.clear();
        ShellTest::TearDown();
    }

    /// A chooser as the router opens it, in the window; its branding and sign-out recorded.
    void openChooser(std::optional<ProgramsListAPIParams> stored = std::nullopt) {
        // Only the two clients are real. The lambdas below capture the fixture, so a test can
        // change brandingFails after the chooser has opened.
        MultitenantController::Services services;
        services.discoveryApi = ApplicationRouter::appClients().discovery;
        services.multitenantApi = ApplicationRouter::appClients().multitenant;
        services.applyAssets = [this](const Program& program,
                                      std::function<void(std::exception_ptr)> done) {
            // Recorded before the outcome is decided, so failed attempts count too: a failure
            // followed by a retry for 101 leaves {101, 101}.
            applied.push_back(program.programId);
            // The answer comes before applyAssets returns, so the controller meets a download that
            // ends at once.
            done(brandingFails ? std::make_exception_ptr(ZRAPIError(u"Image failed"_qs)) : nullptr);
        };
        services.logout = [this](LogoutReason reason) {
            logouts.push_back(reason);
            // Keeps how many destinations were open at the moment of sign-out, which lets a test
            // prove the order of sign-out and login.
            destinationsAtLogout = router->destinations.size();
        };
        controller = std::make_shared<MultitenantController>(stored, services);
        // The router and the navigation controller are both set before start(), which begins the
        // flow that needs them. The controller receives a plain pointer to the navigation
        // controller, and the fixture's shared pointer keeps that object alive.
        controller->setApplicationRouter(router);
        navigation = std::make_shared<MultitenantNavigationController>(controller);
        controller->setNavigationController(navigation.get());
        showWindow(navigation);
        controller->start();
    }
    // Gives null while the stack is still empty or when another kind of screen is on top, so the
    // tests can poll it in waitFor. The empty check has to come first, because back() on an empty
    // list is undefined.
    ProgramsFinderViewController* topFinder() const {
        return navigation->viewControllers().empty()
                   ? nullptr
                   : dynamic_cast<ProgramsFinderViewController*>(
                         navigation->viewControllers().back().get());
    }
    // The counterpart of topFinder() for the list. The pointer is borrowed from the navigation
    // stack, and comparing two of them tells whether the same screen is still in use.
    ProgramsListViewController* topList() const {
        return navigation->viewControllers().empty()
                   ? nullptr
                   : dynamic_cast<ProgramsListViewController*>(
                         navigation->viewControllers().back().get());
    }
    /// Types `text` into the top finder and taps the next bar.
    void searchFor(const QString& text) {
        // Looked up afresh on each call, since the finder may have been replaced or covered since
        // the last search. The assertion ends only this helper, not the calling test.
        ProgramsFinderViewController* finder = topFinder();
        ASSERT_TRUE(finder);
        finder->inputTextField()->setText(text);
        // The text was set by code, so the change is reported by hand, as the keyboard would,
        // before the next bar is tapped.
        finder->textFieldDidChange();
        finder->accessoryView()->tapGestureHandler();
    }
    static void answerLookup(int count) {
        const std::string body = lookupAnswer(count);
        // The handler outlives this call, so it holds its own copy of the body. Calling the helper
        // again changes the answer for later lookups.
        service().route("POST", "/api/programs/lookup",
                        [body](const auto&) { return testsupport::answer(200, body); });
    }
    /// Signed in to program 101, the member looks up programs again and finds 101 and 102.
    ProgramsListViewController* openSwitchingList() {
        // The session and program are in place before the chooser opens, which makes this a switch
        // and not a first sign-in.
        SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
        SessionCache::sharedInstance().setProgram(seededProgram(101));
        answerLookup(2);
        openChooser();
        if (!waitFor([&] { return topFinder() != nullptr; }))
            return nullptr;
        searchFor(u"ana@example.com"_qs);
        EXPECT_TRUE(waitFor([&] { return topList() != nullptr; }));
        // Null when the list did not come up, so callers assert on the result before they use it.
        return topList();
    }
    // Walks destinations and contexts side by side, as the entry at one index describes the same
    // opening. The first login found wins, and nullopt means none was opened. The program must be
    // stored as a Program by value, or any_cast throws.
    std::optional<qint64> loginProgram() const {
        for (size_t index = 0; index < router->destinations.size(); ++index) {
            if (router->destinations[index] != qint64(Destination::login))
                continue;
            const auto& context = *router->contexts[index];
            EXPECT_TRUE(context.contains(qint64(Key::navigationController)));
            return std::any_cast<Program>(context.at(qint64(Key::program))).programId;
        }
        return std::nullopt;
    }

    std::shared_ptr<MultitenantController> controller;
    std::shared_ptr<MultitenantNavigationController> navigation;
    // Read each time images are asked for, not when the chooser opens.
    bool brandingFails = false;
    std::vector<qint64> applied;
    std::vector<LogoutReason> logouts;
    // Zero is also the starting value, so it proves the order only together with a check that
    // logouts is not empty.
    size_t destinationsAtLogout = 0;
};

// Each row is a full run from an empty chooser to one of three ends: the list, a login, or an
// error in the finder. Every row checks all three, so an extra outcome fails as well as a missing
// one.
TEST_F(MultitenantControllerTest, SearchOutcomes) {
    struct Case {
        const char* name;
        bool signedIn;
        int found;
        bool brandingFails;
        // What the member sees afterwards.
        bool listShown;
        std::optional<qint64> login;
        // An empty string means no error is expected; the check below tests its first character.
        const char* finderError;
    };
    const Case cases[] = {
        {"two programs", false, 2, false, true, std::nullopt, ""},
        {"one program: straight to its login", false, 1, false, false, 101, ""},
        {"one program while switching: the list", true, 1, false, true, std::nullopt, ""},
        {"none found", false, 0, false, false, std::nullopt, "No programs found"},
        {"one program whose images fail", false, 1, true, false, std::nullopt, "Image failed"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The framework has already called SetUp() once and will call TearDown() once more after
        // the body. The extra pair inside the loop gives each row a fresh environment, without the
        // session or requests of the row before.
        SetUp();
        if (test.signedIn) {
            SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
            // The current program is 202 while the lookup finds 101, so the single result is a
            // different program and still must not open its login by itself.
            SessionCache::sharedInstance().setProgram(seededProgram(202));
        }
        brandingFails = test.brandingFails;
        answerLookup(test.found);
        openChooser();
        ASSERT_TRUE(waitFor([&] { return topFinder() != nullptr; }));
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_TRUE(topFinder()->backButton()->isHidden());
        // The blanks and the line break around the address must be gone from the request body
        // checked below.
        searchFor(u"  ana@example.com \n"_qs);
        // Waits for whichever end comes first, so a wrong outcome is reported by the comparisons
        // below instead of a timeout. The finder is consulted last, because it is not the top
        // screen once the list is shown.
        ASSERT_TRUE(waitFor(
            [&] { return topList() || loginProgram() || !topFinder()->errorView()->isHidden(); }));
        const auto sent = service().requestsTo("POST", "/api/programs/lookup");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].body))
                      .object()
                      .value(u"email"_qs)
                      .toString(),
                  u"ana@example.com"_qs);
        EXPECT_EQ(topList() != nullptr, test.listShown);
        EXPECT_EQ(loginProgram(), test.login);
        if (*test.finderError) {
            EXPECT_FALSE(topFinder()->errorView()->isHidden());
            EXPECT_EQ(topFinder()->errorLabel()->text(), QString::fromLatin1(test.finderError));
        }
        // A lookup that found programs is remembered for the next switch.
        const std::optional<ProgramsListAPIParams>& stored =
            SessionCache::sharedInstance().programsListAPIParams();
        // With a single result, finding it is not enough: the row whose images fail found one
        // program but must leave nothing stored. The two-program row stores its lookup although no
        // images were asked for.
        EXPECT_EQ(stored.has_value(), test.found > 0 && !test.brandingFails);
        if (stored) {
            EXPECT_EQ(stored->queryString, u"ana@example.com"_qs);
        }
        // The assets screen never stays over the chooser once the download has ended.
        EXPECT_TRUE(waitFor([&] { return navigation->presentedViewController() == nullptr; }));
        // Searching alone signs nobody out, not even in the row that is signed in.
        EXPECT_TRUE(logouts.empty());
        TearDown();
    }
}

// Waiting for the login covers the whole chain, as it is the last step: images for 102, then the
// sign-out, then the login.
TEST_F(MultitenantControllerTest, ChoosingWhileSwitchingSignsOutBeforeTheLogin) {
    ASSERT_TRUE(openSwitchingList());
    // Program 101 is the current one: it stands apart; 102 is the only other.
    EXPECT_TRUE(topList()->model().showsActiveSection());
    // The lookup found two programs, but the current one is kept out of this list, so first()
    // below is 102.
    ASSERT_EQ(topList()->model().programs.size(), 1);
    controller->select(topList()->model().programs.first());
    ASSERT_TRUE(waitFor([&] { return loginProgram().has_value(); }));
    EXPECT_EQ(*loginProgram(), 102);
    EXPECT_EQ(applied, std::vector<qint64>{102});
    // Signed out after the images arrived, before the login opened.
    EXPECT_EQ(logouts, std::vector<LogoutReason>{LogoutReason::switchToNewProgram});
    // No destination had been recorded when the sign-out ran, so the login came after it.
    EXPECT_EQ(destinationsAtLogout, 0u);
    EXPECT_TRUE(waitFor([&] { return navigation->presentedViewController() == nullptr; }));
}

// Both questions of a switch put their confirming answer forward; Cancel stays the way out.
TEST_F(MultitenantControllerTest, SwitchAndStartOverQuestionsPreferTheirConfirmation) {
    ProgramsListViewController* list = openSwitchingList();
    ASSERT_TRUE(list);
    // The row chosen below lies in section 1, which holds the other programs only while the active
    // section is shown.
    ASSERT_TRUE(list->model().showsActiveSection());
    const struct {
        const char* question;
        std::function<void()> ask;
        QString confirmation;
    } questions[] = {
        {"switch", [&] { list->didSelectRowAt(list->tableView(), ui::IndexPath::forRow(0, 1)); },
         u"Sign Out"_qs},
        {"start over", [&] { list->startOverTapped(); }, u"Start Over"_qs},
    };
    for (const auto& question : questions) {
        SCOPED_TRACE(question.question);
        question.ask();
        // Read without waiting: the question must be up as soon as the tap has been handled.
        auto* alert = dynamic_cast<ui::AlertController*>(navigation->presentedViewController());
        ASSERT_TRUE(alert);
        ASSERT_TRUE(alert->preferredAction());
        EXPECT_EQ(alert->preferredAction()->title(), question.confirmation);
        EXPECT_EQ(alert->preferredAction()->style(), ui::AlertAction::Style::Default);
        // Closes the question without choosing an answer, so no sign-out may follow, as the last
        // check confirms. The next question needs the screen free again.
        alert->dismiss(false);
        ASSERT_TRUE(waitFor([&] { return navigation->presentedViewController() == nullptr; }));
    }
    EXPECT_TRUE(logouts.empty());
}

// Nobody is signed in, so both programs are in the list and first() is 101.
TEST_F(MultitenantControllerTest, FailedImagesAfterAChoiceOfferRetry) {
    answerLookup(2);
    openChooser();
    ASSERT_TRUE(waitFor([&] { return topFinder() != nullptr; }));
    searchFor(u"ana@example.com"_qs);
    ASSERT_TRUE(waitFor([&] { return topList() != nullptr; }));
    // Switched on only now, because the failure is meant for the choice and not for the search
    // before it.
    brandingFails = true;
    controller->select(topList()->model().programs.first());
    ASSERT_TRUE(waitFor([&] { return ZRStatusAlertController::shared().bottomAlertView(); }));
    EXPECT_FALSE(loginProgram());
    EXPECT_TRUE(waitFor([&] { return navigation->presentedViewController() == nullptr; }));
    // Must change before the retry, which asks for the images again at once.
    brandingFails = false;
    ZRStatusAlertController::shared().bottomAlertView()->callRetry();
    ASSERT_TRUE(waitFor([&] { return loginProgram().has_value(); }));
    // The retry repeats the choice for the same program, so the member need not pick it again.
    EXPECT_EQ(applied, (std::vector<qint64>{101, 101}));
    EXPECT_TRUE(waitFor([&] { return navigation->presentedViewController() == nullptr; }));
}

TEST_F(MultitenantControllerTest, StoredLookupOpensTheListAndBackFindsAnotherOrganisation) {
    const ProgramsListAPIParams stored(
        ZRButtonModel::fromJSON(QJsonObject{{u"button_text"_qs, u"Find"_qs},
                                            {u"endpoint"_qs, u"programs/lookup"_qs},
                                            {u"method"_qs, u"POST"_qs}}),
        u"email"_qs, u"old@example.com"_qs);
    // The lookup is kept in the session as well as handed to the chooser, so the end of the test
    // can tell whether the later search replaced it.
    SessionCache::sharedInstance().setProgramsListAPIParams(stored);
    answerLookup(2);
    openChooser(stored);
    ASSERT_TRUE(waitFor([&] { return topList() != nullptr; }));
    // The list is the only screen; no finder lies beneath it to go back to.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(service().requestsTo("GET", "/api/v2/discovery").size(), 1u);

    // Back from a list that is the first screen opens the organisation lookup over it; its
    // search returns to the list with the programs found.
    ProgramsListViewController* list = topList();
    controller->back();
    ASSERT_TRUE(waitFor([&] { return topFinder() != nullptr; }));
    // Visible here because the list lies beneath; the finder that opens as the first screen hides
    // it.
    EXPECT_FALSE(topFinder()->backButton()->isHidden());
    // The finder opens with the stored text.
    EXPECT_EQ(topFinder()->inputTextField()->text(), u"old@example.com"_qs);
    // Three programs in place of two, so the wait below cannot be satisfied by the old content.
    answerLookup(3);
    searchFor(u"new@example.com"_qs);
    ASSERT_TRUE(waitFor([&] { return topList() == list && list->model().programs.size() == 3; }));
    // A flow started from a stored lookup keeps that one.
    EXPECT_EQ(SessionCache::sharedInstance().programsListAPIParams()->queryString,
              u"old@example.com"_qs);
}

TEST_F(MultitenantControllerTest, BackFromAListOverTheLookupPopsToIt) {
    answerLookup(2);
    openChooser();
    ASSERT_TRUE(waitFor([&] { return topFinder() != nullptr; }));
    // Kept for comparison: going back must bring up this same finder, not a new one.
    ProgramsFinderViewController* finder = topFinder();
    searchFor(u"ana@example.com"_qs);
    ASSERT_TRUE(waitFor([&] { return topList() != nullptr; }));
    controller->back();
    ASSERT_TRUE(waitFor([&] { return topFinder() == finder; }));
    // One screen left means the list was popped, not covered by another finder.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

} // namespace
