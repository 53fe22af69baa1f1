// When the app shows its own push-permission pre-prompt ("Maybe Later" or "OK"; only "OK" leads
// to the platform's request). Two policies: once after the member's first sign-in, when an
// active member first sees a feed (3 seconds later); and on activations of the app, from the
// second counted activation on, no sooner than 48 whole hours after the previous pre-prompt
// (or after the manager first ran). Both stop for good once the app is registered for remote
// notifications.
//
// The count and the time are read from the persister when the manager is made and then kept
// in memory; the first-login flag is read on every call. Main thread.
#pragma once

#include "Extensions/MainQueueScheduler.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class AlertController;
}

namespace ferrolin {

class Persister;
class SessionCache;

class NotificationsRequestManager {
public:
    struct Constants {
        static constexpr const char* appRunCountSinceLastRequestKey =
            "ZRAppRunCountSinceLastRequest";
        static constexpr const char* timeOfLastRequestKey = "ZRTimeOfLastRequest";
        static constexpr const char* alreadyAskedAfterFirstLoginKey =
            "ZRAlreadyAskedAfterFirstLogin";
        static constexpr qint64 minimumAppRunCount = 2;
        static constexpr qint64 minimumHoursSinceLastRequest = 48;
        static constexpr double firstLoginDelay = 3.0;
    };

    /// What the manager asks of the app around it.
    struct Environment {
        std::function<bool()> isRegisteredForRemoteNotifications;
        std::function<void()> registerForPushNotifications;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
        MainQueueScheduler scheduler = mainQueueScheduler();
    };

    /// On the shared persister and session, asking the application controller; created on
    /// first use, never released.
    static NotificationsRequestManager& shared();

    NotificationsRequestManager(Persister& persister, SessionCache& sessionCache,
                                Environment environment);

    qint64 appRunCountSinceLastRequest() const { return appRunCountSinceLastRequest_; }
    const std::optional<QDateTime>& timeOfLastRequest() const { return timeOfLastRequest_; }

    /// Uploads the token again when the app is already registered.
    void refreshPushRegistration();
    /// After a feed updates: the first-login policy.
    void requestAfterFirstLoginIfNeeded();
    /// On every activation: the counted policy.
    void requestIfNeeded();
    /// Shows the pre-prompt over what the key window's root presents.
    void showPushNotificationsRequest();
    /// The pre-prompt for `programName`: "Maybe Later" only records the answer, "OK" also runs
    /// `registerForPush`.
    static std::shared_ptr<ui::AlertController>
    prePromptAlert(const QString& programName, std::function<void()> registerForPush);

private:
    qint64 appRunCountSinceLastRequest_ = 0;
    std::optional<QDateTime> timeOfLastRequest_;
    Persister& persister_;
    SessionCache& sessionCache_;
    Environment environment_;
    bool firstLoginRequestScheduled_ = false;
    /// Expires with the manager: the delayed pre-prompt does nothing once the manager is gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace ferrolin
