/*
 * Decides when the push pre-prompt shows, builds it and presents it. Both policies end in
 * `showPushNotificationsRequest`, which restarts the 48-hour wait: the first-login policy gets
 * there through a delayed task, the activation policy directly. The count and the time are written
 * to the persister whenever they change, so the next launch carries on from them. Registration
 * state, clock and delay come in through the environment, and the session decides whether there is
 * a member to ask.
 */
#include "Application/NotificationsRequestManager.h"

#include "Application/ApplicationController.h"
#include "Extensions/Localizable.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace ferrolin {

namespace {

void trackPrompt(const char* event, const std::optional<QString>& context = std::nullopt) {
    if (context)
        ZRAnalytics::shared()->track(QString::fromLatin1(event), context);
    else
        ZRAnalytics::shared()->track(QString::fromLatin1(event));
}

} // namespace

NotificationsRequestManager& NotificationsRequestManager::shared() {
    static NotificationsRequestManager* manager = [] {
        Environment environment;
        environment.isRegisteredForRemoteNotifications = [] {
            // The application controller is looked up inside the lambdas, at each call, so making
            // the manager does not touch it. `now` and `scheduler` keep their defaults.
            return ApplicationController::shared().isRegisteredForRemoteNotifications();
        };
        environment.registerForPushNotifications = [] {
            ApplicationController::shared().registerForPushNotifications();
        };
        return new NotificationsRequestManager(Persister::shared(), SessionCache::sharedInstance(),
                                               std::move(environment));
    }();
    return *manager;
}

NotificationsRequestManager::NotificationsRequestManager(Persister& persister,
                                                         SessionCache& sessionCache,
                                                         Environment environment)
    : persister_(persister), sessionCache_(sessionCache), environment_(std::move(environment)) {
    appRunCountSinceLastRequest_ =
        persister_.integer(QString::fromLatin1(Constants::appRunCountSinceLastRequestKey));
    const QString timeKey = QString::fromLatin1(Constants::timeOfLastRequestKey);
    const QVariant stored = persister_.object(timeKey);
    // A missing value or one of another type starts the wait now. Saving that time matters:
    // without it each launch would start the 48 hours again and the activation policy might not
    // get to ask.
    if (stored.typeId() == QMetaType::QDateTime && stored.toDateTime().isValid()) {
        timeOfLastRequest_ = stored.toDateTime();
    } else {
        timeOfLastRequest_ = environment_.now();
        persister_.setObject(*timeOfLastRequest_, timeKey);
    }
}

void NotificationsRequestManager::refreshPushRegistration() {
    // Registering is also what "OK" does, so without this test a refresh could lead to the
    // platform's request before the member has seen the pre-prompt.
    if (environment_.isRegisteredForRemoteNotifications())
        environment_.registerForPushNotifications();
}

void NotificationsRequestManager::requestAfterFirstLoginIfNeeded() {
    if (environment_.isRegisteredForRemoteNotifications() || !sessionCache_.sessionId())
        return;
    const std::optional<ProgramMembership>& membership = sessionCache_.programMembership();
    // Returning here leaves the flag unset, so a member who becomes active later is still asked at
    // a following feed update.
    if (!membership || membership->status != UserStatus::active)
        return;
    const QString flagKey = QString::fromLatin1(Constants::alreadyAskedAfterFirstLoginKey);
    // One pre-prompt per first sign-in, however many feeds update during the delay.
    if (persister_.boolean(flagKey) || firstLoginRequestScheduled_)
        return;
    // Bridges the time until the delayed task saves the lasting flag. If the app ends within those
    // 3 seconds nothing was saved, and a feed update in the next run schedules the pre-prompt
    // again.
    firstLoginRequestScheduled_ = true;
    environment_.scheduler(Constants::firstLoginDelay,
                           [this, alive = std::weak_ptr<int>(lifetime_), flagKey] {
                               // Has to come before any member is used: once the manager is gone,
                               // `this` dangles.
                               if (alive.expired())
                                   return;
                               firstLoginRequestScheduled_ = false;
                               showPushNotificationsRequest();
                               persister_.setBool(true, flagKey);
                           });
}

void NotificationsRequestManager::requestIfNeeded() {
    // These tests stand before the count, so activations while signed out, without a program or
    // already registered do not add to it.
    if (!sessionCache_.hasPersistedSession() || !sessionCache_.program() ||
        environment_.isRegisteredForRemoteNotifications())
        return;
    ++appRunCountSinceLastRequest_;
    persister_.setInteger(appRunCountSinceLastRequest_,
                          QString::fromLatin1(Constants::appRunCountSinceLastRequestKey));
    // The first counted activation makes the count 1 and stops here; the second makes it 2 and
    // goes on to the time test.
    if (appRunCountSinceLastRequest_ < Constants::minimumAppRunCount || !timeOfLastRequest_)
        return;
    // Whole hours; a clock set back gives a negative count and no pre-prompt.
    const qint64 hours = timeOfLastRequest_->secsTo(environment_.now()) / 3600;
    // The division drops the started hour: 47 hours 59 minutes are 172740 seconds, which give 47
    // and no pre-prompt, while 172800 seconds give 48 and pass.
    if (hours < Constants::minimumHoursSinceLastRequest)
        return;
    showPushNotificationsRequest();
}

void NotificationsRequestManager::showPushNotificationsRequest() {
    trackPrompt("app_push", u"display"_qs);
    trackPrompt("PushNotificationCustomModal:load");
    const std::optional<Program>& program = sessionCache_.program();
    if (!program)
        return;
    const QString name = program->name.value_or(QString());
    // Saved before the member answers, so the next wait is the same after "Maybe Later" and after
    // "OK".
    timeOfLastRequest_ = environment_.now();
    persister_.setObject(*timeOfLastRequest_, QString::fromLatin1(Constants::timeOfLastRequestKey));

    const auto alert = prePromptAlert(name, environment_.registerForPushNotifications);
    ui::Window* window = ui::Application::shared().keyWindow();
    ui::ViewController* root = window ? window->rootViewController() : nullptr;
    // The alert goes over the screen that the root presents; with no key window, no root or
    // nothing presented, no alert shows.
    if (ui::ViewController* presented = root ? root->presentedViewController() : nullptr)
        presented->present(alert, true);
}

// The buttons capture nothing of the manager, only the copied `registerForPush`, so an alert still
// on screen does not depend on the manager's lifetime.
std::shared_ptr<ui::AlertController>
NotificationsRequestManager::prePromptAlert(const QString& programName,
                                            std::function<void()> registerForPush) {
    auto alert = std::make_shared<ui::AlertController>(
        Localizable::pushNotificationAlertTitle(),
        Localizable::pushNotificationAlertDescription(programName, programName),
        ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>(
        Localizable::pushNotificationAlertMaybelater(), ui::AlertAction::Style::Default, [] {
            trackPrompt("app_push", u"later"_qs);
            trackPrompt("PushNotificationCustomButtonLater:tap");
        }));
    alert->addAction(std::make_shared<ui::AlertAction>(
        Localizable::pushNotificationAlertOk(), ui::AlertAction::Style::Default,
        [registerForPush = std::move(registerForPush)] {
            trackPrompt("app_push", u"ok"_qs);
            trackPrompt("PushNotificationCustomButtonOK:tap");
            // Calling an empty std::function throws, so a caller that passes none gets an "OK"
            // that only records the answer.
            if (registerForPush)
                registerForPush();
        }));
    return alert;
}

} // namespace ferrolin
