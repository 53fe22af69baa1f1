// The module controller of biometric unlock for one program and one presenting screen: the
// offer to turn unlock on, turning it off, and the two checks of the lock screen (a finger on
// the reader, or the member's password at the service).
//
// Each flow is one promise chain of shared steps: the capability check of the reader and its
// recovery (the lock-out prompt, the settings alert), the evaluation of a finger under a prompt
// the member can cancel, and the session-protection request with its retry alert. Every flow
// ends in its catch step with one analytics event; no failure reaches the caller except as the
// `false` of a completion. A run keeps the controller alive until it ends. Main thread only.
//
// The session client and the member's settings are the ones the router's services hold; a
// controller made without them sends no session request and remembers no postponed offer.
//
// The settings alert's "Go to settings" opens the desktop's page where a fingerprint is enrolled,
// where the desktop has one (else the alert offers "Not now" alone); the flow then waits, its
// completion kept, and runs again when the member is back in the app. A failure the member did
// not cause restarts the offer without its prompt at most twice; then the offer ends with the
// failure shown.
#pragma once

#include "Lib/Trackable.h"
#include "Models/Program.h"
#include "Models/ZRAPIError.h"
#include "Modules/Biometric/BiometricAnalyticsEvent.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/async/Promise.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class BiometricAPI;
class Persister;

class BiometricModuleController : public Trackable<BiometricAnalyticsEvent>,
                                  public std::enable_shared_from_this<BiometricModuleController> {
public:
    struct Constants {
        static constexpr const char* biometricConfigLaunchedInAppKey =
            "biometricConfigLaunchedInApp";
        /// Restarts of the offer after failures the member did not cause.
        static constexpr int maximumUnaskedRestarts = 2;
    };
    enum class Location { inApp, signIn, organizationMenu };
    using Completion = std::function<void(bool)>;
    using PasswordCompletion =
        std::function<void(bool success, const std::optional<ZRAPIError>& error)>;
    using Event = BiometricAnalyticsEvent;

    BiometricModuleController(ui::ViewController* presenter,
                              std::weak_ptr<ApplicationRouterProtocol> router, Program program,
                              bool triggeredFromSettings);
    ~BiometricModuleController() override;

    ui::ViewController* presenter() const { return presenter_; }
    const Program& program() const { return program_; }
    bool triggeredFromSettings() const { return triggeredFromSettings_; }

    /// Unlocks with a finger: completion(true) once it matched, completion(false) when the
    /// member or the reader stopped the check or it cannot succeed now.
    void authenticate(Completion completion);
    /// Checks the password with the service under the spinner; shows nothing itself.
    void validatePassword(const QString& password, PasswordCompletion completion);
    /// Offers unlock (the sheet unless `skipPrompt`), verifies a finger, protects the session,
    /// records the program as configured and confirms. `completion` gets whether the program
    /// is configured at the end of the run.
    void offerBiometrics(bool skipPrompt, Completion completion = nullptr);
    /// Asks for confirmation, lifts the protection, records the program as declined and no
    /// longer configured, and confirms. `completion` gets whether it is no longer configured.
    void disableBiometrics(Completion completion = nullptr);
    /// Leaves the offer: brings up the signed-in interface unless it is up already.
    void completeOfferFlow();

    /// Whether the app should offer unlock for the signed-in program.
    static bool shouldOfferBiometrics();
    static bool isBiometricsConfigured(const Program& program);
    static bool isBiometricLoginEnabled(const Program& program);

    /// Set once the member postponed an offer; decides the analytics location.
    bool biometricConfigLaunchedInApp() const;
    Location location() const;
    static QString rawValue(Location location);
    QJsonObject trackingProperties(const Event& event) const override;

private:
    enum class SettingsAlertForm { setUp, grantAccess };
    enum class Flow { offer, authenticate };

    void runOffer(bool skipPrompt, Completion completion, int unaskedRestarts);
    void runAuthenticate(Completion completion);
    async::Promise<void> prompt();
    async::Promise<void> capabilityCheck();
    async::Promise<void> recoverCapability(Flow flow, const std::exception_ptr& error);
    async::Promise<void> lockoutPrompt();
    async::Promise<void> settingsAlert(SettingsAlertForm form);
    async::Promise<void> evaluateBiometrics(bool sendDisplayEvent);
    async::Promise<void> protectSession(bool isProtected);
    /// `request` on the session client.
    async::Promise<void>
    sessionRequest(const std::function<async::Promise<void>(BiometricAPI&)>& request) const;
    void showRetryAlert(bool isProtected, async::Resolver<void> resolver);
    void offerFailed(const std::exception_ptr& error, const Completion& completion,
                     int unaskedRestarts);
    /// After "Go to settings": the app becoming active again runs the waiting flow again.
    void waitForReturn();
    void stopWaitingForReturn();
    /// Runs the waiting check with its completion, else the offer without its prompt.
    void applicationDidReturn();
    /// Presents `controller` on the presenter; false when there is none.
    bool present(const std::shared_ptr<ui::ViewController>& controller);
    void setBiometricConfigLaunchedInApp(bool launched);
    void track(Event::Kind kind, const std::exception_ptr& error = nullptr) const;
    static Event::Failure failureOf(const std::exception_ptr& error);
    static QString failureMessage(const std::exception_ptr& error);

    QPointer<ui::ViewController> presenter_;
    std::weak_ptr<ApplicationRouterProtocol> router_;
    Program program_;
    bool triggeredFromSettings_;
    std::shared_ptr<BiometricAPI> api_;
    Persister* defaults_;
    /// The completions of the runs that went to the settings, for the runs on return.
    Completion configureCompletionHandler_;
    Completion authenticateCompletionHandler_;
    std::optional<quint64> returnObserver_;
};

} // namespace ferrolin
