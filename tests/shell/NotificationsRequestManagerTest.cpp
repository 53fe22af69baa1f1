// When the push-permission pre-prompt shows, on a clock the test moves: the counted policy
// (second activation, 48 whole hours since the last pre-prompt) and the first-login policy
// (3 seconds after an active member's first feed), and what its two answers do.
#include "tests/shell/SessionFixtures.h"
#include "tests/shell/ShellEnvironment.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include "Application/NotificationsRequestManager.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Window.h"

using namespace ferrolin;
using namespace shelltest;
using Constants = NotificationsRequestManager::Constants;

// Puts the manager on a clock, a registration state and a scheduler that are plain members here,
// so tests move time and run the delayed task by hand. The manager's callbacks capture this
// fixture, so a manager must not outlive it; the tests keep theirs in local variables.
class NotificationsRequestManagerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Persister& persister = Persister::shared();
        // The Persister is shared by the whole program, so a count, time or "already asked" mark
        // from an earlier test would change the outcome.
        for (const char* key :
             {Constants::appRunCountSinceLastRequestKey, Constants::timeOfLastRequestKey,
              Constants::alreadyAskedAfterFirstLoginKey})
            persister.removeObject(QString::fromLatin1(key));
        SessionCache& session = SessionCache::sharedInstance();
        session.setSessionId(u"s1"_qs);
        session.setProgram(seededProgram(101));
        session.setProgramMembership(membership(UserStatus::active));
        showWindow(rootScreen);
        // The pre-prompt shows only over something presented, so a plain screen is placed above
        // the root. prompt() looks for the alert on that screen.
        rootScreen->present(covering, false);
    }
    // Can be called again within a test: the second manager reads the same Persister and shows
    // what was stored.
    std::unique_ptr<NotificationsRequestManager> makeManager() {
        NotificationsRequestManager::Environment environment;
        environment.isRegisteredForRemoteNotifications = [this] { return registered; };
        environment.registerForPushNotifications = [this] { ++registrations; };
        environment.now = [this] { return now; };
        // Nothing runs by itself. `delays` grows with each request, while `scheduled` holds only
        // the latest task.
        environment.scheduler = [this](double seconds, std::function<void()> task) {
            delays.push_back(seconds);
            scheduled = std::move(task);
        };
        return std::make_unique<NotificationsRequestManager>(
            Persister::shared(), SessionCache::sharedInstance(), std::move(environment));
    }
    ui::AlertController* prompt() const {
        return dynamic_cast<ui::AlertController*>(covering->presentedViewController());
    }
    /// Answers the pre-prompt with the action titled `title` and waits until it is gone.
    void answer(const QString& title) {
        testsupport::settle();
        ui::AlertController* alert = prompt();
        // An unknown title taps nothing, and the wait below then fails. The pre-prompt must
        // already be showing, as its pointer is used unchecked.
        for (const auto& action : alert->actions()) {
            if (action->title() == title)
                testsupport::tap(*delegate->window(), *alert->buttonFor(action.get()));
        }
        ASSERT_TRUE(waitFor([&] { return prompt() == nullptr; }));
    }
    // Widened before the multiplication, so the seconds are not limited to the range of an int.
    void advanceHours(int hours) { now = now.addSecs(qint64(hours) * 3600); }

    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    bool registered = false;
    int registrations = 0;
    std::vector<double> delays;
    std::function<void()> scheduled;
    std::shared_ptr<ui::ViewController> rootScreen = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::ViewController> covering = std::make_shared<ui::ViewController>();
};

TEST_F(NotificationsRequestManagerTest, CountedPolicyWaitsForTwoActivationsAnd48Hours) {
    auto manager = makeManager();
    // With nothing stored, a new manager takes the current time as its last request, so the 48
    // hours run from the first start.
    EXPECT_EQ(manager->timeOfLastRequest(), now);
    advanceHours(1);
    manager->requestIfNeeded(); // first counted activation
    EXPECT_EQ(prompt(), nullptr);
    advanceHours(46);
    // At 1 + 46 = 47 hours the count of two is reached but the time is not. One more hour makes
    // 48, and exactly 48 is enough.
    manager->requestIfNeeded(); // second, 47 hours after the first run
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(manager->appRunCountSinceLastRequest(), 2);
    advanceHours(1);
    manager->requestIfNeeded();
    ASSERT_TRUE(waitFor([&] { return prompt() != nullptr; }));
    ui::AlertController* alert = prompt();
    EXPECT_EQ(alert->title(), u"Push Notifications"_qs);
    EXPECT_EQ(alert->message(),
              u"Looks like you might be missing out on the latest information from Northwind "
              "Voices!\n\n Please allow Northwind Voices to send you push notifications."_qs);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), u"Maybe Later"_qs);
    EXPECT_EQ(alert->actions()[1]->title(), u"OK"_qs);
    // The time moves when the pre-prompt is shown, before either answer is given.
    EXPECT_EQ(manager->timeOfLastRequest(), now);
    // The queue may hold earlier events, so the test compares with the count before the tap.
    const qsizetype laters = queuedEvents(u"PushNotificationCustomButtonLater:tap"_qs).size();
    answer(u"Maybe Later"_qs);
    EXPECT_EQ(registrations, 0);
    EXPECT_TRUE(waitFor([&] {
        return queuedEvents(u"PushNotificationCustomButtonLater:tap"_qs).size() == laters + 1;
    }));

    // The count stays; only the 48 hours since that pre-prompt decide now.
    advanceHours(47);
    manager->requestIfNeeded();
    EXPECT_EQ(prompt(), nullptr);
    advanceHours(1);
    manager->requestIfNeeded();
    ASSERT_TRUE(waitFor([&] { return prompt() != nullptr; }));
    answer(u"OK"_qs);
    EXPECT_EQ(registrations, 1);

    // Registered: never again, and activations are no longer counted.
    registered = true;
    const qint64 count = manager->appRunCountSinceLastRequest();
    advanceHours(100);
    manager->requestIfNeeded();
    EXPECT_EQ(manager->appRunCountSinceLastRequest(), count);
    EXPECT_EQ(prompt(), nullptr);

    // The count and the time outlive the manager.
    const auto later = makeManager();
    EXPECT_EQ(later->appRunCountSinceLastRequest(), count);
    // The last pre-prompt came just before the clock moved by 100 hours. The new manager keeps
    // that stored time and does not start again from now.
    EXPECT_EQ(later->timeOfLastRequest(), now.addSecs(-100 * 3600));
}

TEST_F(NotificationsRequestManagerTest, PrePromptNeedsAProgramAndSomethingPresented) {
    auto manager = makeManager();
    const QDateTime created = now;
    // Over the bare root nothing shows, but the time moves on.
    covering->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return rootScreen->presentedViewController() == nullptr; }));
    advanceHours(1);
    // Called directly, this skips the count and the 48 hours, so only the program and the
    // presented screen decide.
    manager->showPushNotificationsRequest();
    EXPECT_EQ(rootScreen->presentedViewController(), nullptr);
    EXPECT_EQ(manager->timeOfLastRequest(), now);
    // Without a program: nothing, and the time stays.
    SessionCache::sharedInstance().setProgram(std::nullopt);
    advanceHours(1);
    manager->showPushNotificationsRequest();
    // The clock is now at two hours, but the time is still that of the call made at one hour.
    EXPECT_EQ(manager->timeOfLastRequest(), created.addSecs(3600));
    // A program without a name reads with empty names.
    Program unnamed = seededProgram(101);
    unnamed.name.reset();
    SessionCache::sharedInstance().setProgram(unnamed);
    rootScreen->present(covering, false);
    manager->showPushNotificationsRequest();
    ASSERT_TRUE(waitFor([&] { return prompt() != nullptr; }));
    // The name is used twice, so an empty one leaves "from !" and two spaces after "allow".
    EXPECT_EQ(prompt()->message(), u"Looks like you might be missing out on the latest information "
                                   "from !\n\n Please allow  to send you push notifications."_qs);
}

TEST_F(NotificationsRequestManagerTest, FirstLoginAsksActiveMembersOnceAfterThreeSeconds) {
    auto manager = makeManager();
    SessionCache::sharedInstance().setProgramMembership(membership(UserStatus::guest));
    manager->requestAfterFirstLoginIfNeeded();
    // A guest's feed schedules nothing and does not use up the single request, which the same
    // manager still makes once the member is active.
    EXPECT_TRUE(delays.empty());

    SessionCache::sharedInstance().setProgramMembership(membership(UserStatus::active));
    manager->requestAfterFirstLoginIfNeeded();
    manager->requestAfterFirstLoginIfNeeded(); // a second feed update within the delay
    EXPECT_EQ(delays, std::vector<double>{3.0});
    EXPECT_EQ(prompt(), nullptr);
    // Stands for the three seconds having passed. The task is moved out first, so `scheduled` is
    // already empty while it runs. The clock has not moved since the manager was made, so the 48
    // hours play no part in this policy.
    std::exchange(scheduled, nullptr)();
    ASSERT_TRUE(waitFor([&] { return prompt() != nullptr; }));
    EXPECT_TRUE(Persister::shared().boolean(
        QString::fromLatin1(Constants::alreadyAskedAfterFirstLoginKey)));
    answer(u"Maybe Later"_qs);
    // The stored mark now stops the request before anything is scheduled, so `delays` keeps its
    // single entry.
    manager->requestAfterFirstLoginIfNeeded();
    EXPECT_EQ(delays.size(), 1u);
}
