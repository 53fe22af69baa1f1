/*
 * Runs biometric unlock, its offer and its turn-off as promise chains whose steps show an alert,
 * ask the reader or call the service. Unlock and offer share the middle: `capabilityCheck`,
 * `recoverCapability` when that fails, then `evaluateBiometrics`. Offer and turn-off finish with
 * `protectSession` and only then change the session's sets of program ids. The member's choices
 * travel as `BiometricError` rejections, which the last handler of a chain turns into events, a
 * restart or an end. A trip to the settings parks the completion in a member until the app is
 * active again. These chains use `shared_from_this`, so a `shared_ptr` must own the controller.
 */
#include "Modules/Biometric/BiometricModuleController.h"

#include "API/BiometricAPI.h"
#include "Extensions/Localizable.h"
#include "Extensions/V341.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Biometric/BiometricError.h"
#include "Modules/Biometric/BiometricOffer.h"
#include "Modules/Biometric/BiometricPromptController.h"
#include "Modules/Biometric/BiometricType.h"
#include "Modules/Biometric/EnableBiometricsAlertController.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/auth/AuthContext.h"
#include "platform/auth/FingerprintSettings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"

namespace ferrolin {

namespace {

using Policy = auth::AuthContext::Policy;
using auth::AuthError;
using auth::AuthErrorCode;
using Kind = BiometricAnalyticsEvent::Kind;

/// Seconds the confirmation toasts stay.
constexpr double biometricToastDuration = 4.0;

// These stand in for the reader's name when there is none: the first in the offer's sheet and the
// settings alert, the second in the lock-out prompt, the turn-off alert and the toasts.
const QString offerBiometryFallback = QStringLiteral("biometric login");
const QString textBiometryFallback = QStringLiteral("Touch ID");

/// Every word with an upper-case first letter and a lower-case rest: "Touch ID" -> "Touch Id".
QString capitalizedBiometryName(const QString& text) {
    // The split keeps empty pieces, so a double space survives the join. "biometric login" becomes
    // "Biometric Login".
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(u' ');
}

// Empty for an error that did not come from the reader. An empty optional equals no code, so
// callers compare the result directly: a service failure just fails each `code == ...` test.
std::optional<AuthErrorCode> authCode(const std::exception_ptr& error) {
    if (const std::optional<AuthError> failure = async::errorAs<AuthError>(error))
        return failure->code();
    return std::nullopt;
}

/// `ids` with `id` in it, or without it.
std::set<qint64> withProgramId(std::set<qint64> ids, qint64 id, bool contained) {
    // `ids` is a copy, so the session changes only when the result goes to its setter. Adding an
    // id already present, or removing an absent one, gives the same set back.
    if (contained)
        ids.insert(id);
    else
        ids.erase(id);
    return ids;
}

/// Settles a step with the reader's verdict; a failure without a reason is unknown.
void settleWithVerdict(async::Resolver<void>& resolver, bool success,
                       const std::optional<AuthError>& error) {
    if (success)
        resolver.fulfill();
    else if (error)
        resolver.reject(*error);
    else
        resolver.reject(BiometricError::unknownEvaluationError);
}

// An error of another type gives an empty optional, which is unequal to `which`, so the answer is
// false without a separate type test.
bool isBiometricError(const std::exception_ptr& error, BiometricError which) {
    return async::errorAs<BiometricError>(error) == which;
}

std::shared_ptr<ui::AlertAction> alertAction(const QString& title, ui::AlertAction::Style style,
                                             std::function<void()> handler) {
    return std::make_shared<ui::AlertAction>(title, style, std::move(handler));
}

} // namespace

BiometricModuleController::BiometricModuleController(
    ui::ViewController* presenter, std::weak_ptr<ApplicationRouterProtocol> router, Program program,
    bool triggeredFromSettings)
    : presenter_(presenter), router_(std::move(router)), program_(std::move(program)),
      triggeredFromSettings_(triggeredFromSettings) {
    // The clients are read from the router once, here. Either may be null: `sessionRequest` checks
    // `api_`, and the two accessors of the launched-in-app flag check `defaults_`.
    const ScreenClients clients =
        ApplicationRouterProtocol::screenServicesOf(router_.lock().get()).clients;
    api_ = clients.biometrics;
    defaults_ = clients.defaults;
}

BiometricModuleController::~BiometricModuleController() {
    stopWaitingForReturn();
}

// Predicates and analytics.

bool BiometricModuleController::shouldOfferBiometrics() {
    return BiometricOffer::shouldOfferBiometrics(SessionCache::sharedInstance());
}

// Answers from the session's set alone, without asking the service. The offer and the turn-off
// change that set after the service agreed, and then report to their completions through this
// method.
bool BiometricModuleController::isBiometricsConfigured(const Program& program) {
    return SessionCache::sharedInstance().programIdsWithBiometricsConfigured().contains(
        program.programId);
}

// Both sides must agree: the program has to allow biometric login and the member has to have
// turned it on. If the program withdraws it, the answer is false though the id is still in the
// session's set.
bool BiometricModuleController::isBiometricLoginEnabled(const Program& program) {
    return program.biometricAuthEnabled && isBiometricsConfigured(program);
}

// Without a defaults store the flag reads as false, so `location` reports `sign_in`, and the
// setter below does nothing.
bool BiometricModuleController::biometricConfigLaunchedInApp() const {
    return defaults_ &&
           defaults_->boolean(QString::fromLatin1(Constants::biometricConfigLaunchedInAppKey));
}

void BiometricModuleController::setBiometricConfigLaunchedInApp(bool launched) {
    if (defaults_)
        defaults_->setBool(launched,
                           QString::fromLatin1(Constants::biometricConfigLaunchedInAppKey));
}

// Settings win over the stored flag. Otherwise the flag decides: an offer reports `sign_in` until
// one is put off, when `offerFailed` sets the flag, and `in_app` from then on.
BiometricModuleController::Location BiometricModuleController::location() const {
    if (triggeredFromSettings_)
        return Location::organizationMenu;
    return biometricConfigLaunchedInApp() ? Location::inApp : Location::signIn;
}

QString BiometricModuleController::rawValue(Location location) {
    switch (location) {
    case Location::inApp:
        return u"in_app"_qs;
    case Location::signIn:
        return u"sign_in"_qs;
    case Location::organizationMenu:
        return u"organization_menu"_qs;
    }
    // Reached only by a value outside the enumeration; the cases above cover the named locations
    // in use.
    return {};
}

// `context` is left out when no reader is known, and the two error entries when the event has no
// failure. A turn-off from the settings that fails with code 7 on a touch reader gives
// `organization_menu`, `touch`, 7 and the failure's description.
QJsonObject BiometricModuleController::trackingProperties(const Event& event) const {
    QJsonObject properties{{u"location"_qs, rawValue(location())}};
    if (const std::optional<BiometricType> type = currentBiometricType())
        properties.insert(u"context"_qs, *type == BiometricType::face ? u"face"_qs : u"touch"_qs);
    if (const std::optional<Event::Failure>& failure = event.failure()) {
        properties.insert(u"status_code"_qs, failure->code);
        properties.insert(u"error_type"_qs, failure->description);
    }
    return properties;
}

BiometricAnalyticsEvent::Failure
BiometricModuleController::failureOf(const std::exception_ptr& error) {
    // The types are tried one after another, since the pointer says nothing about what it holds.
    // An error of none of the three types still gets a code, -1, so a failed event is never sent
    // without one.
    if (const std::optional<AuthError> failure = async::errorAs<AuthError>(error))
        return {failure->codeValue(), failure->description()};
    if (const std::optional<ZRAPIError> failure = async::errorAs<ZRAPIError>(error))
        return {failure->code(), failure->title()};
    if (const std::optional<BiometricError> failure = async::errorAs<BiometricError>(error)) {
        // The enumerator's number serves as the code and is repeated in the text: value 2 gives
        // code 2 and "(BiometricError error 2.)".
        const int code = static_cast<int>(*failure);
        return {code,
                u"The operation couldn’t be completed. (BiometricError error %1.)"_qs.arg(code)};
    }
    return {-1, u"Unknown error"_qs};
}

// The text for the member, unlike `failureOf`, which serves analytics. A `BiometricError` has no
// wording fit to show, so it gets the general message.
QString BiometricModuleController::failureMessage(const std::exception_ptr& error) {
    if (const std::optional<AuthError> failure = async::errorAs<AuthError>(error))
        return failure->description();
    if (const std::optional<ZRAPIError> failure = async::errorAs<ZRAPIError>(error))
        return failure->title();
    return Localizable::apiErrorDefaultMessage();
}

// A null `error` makes an event without a failure, and `trackingProperties` then adds no
// `status_code` or `error_type`. The location is worked out from the present state, so the order
// of this call and a change of the launched-in-app flag matters.
void BiometricModuleController::track(Kind kind, const std::exception_ptr& error) const {
    const Event event(kind, triggeredFromSettings_,
                      error ? std::optional(failureOf(error)) : std::nullopt);
    ZRAnalytics::track(event, *this);
}

// False means that the presenter is gone and nothing was shown. A step that waits for a button
// must then settle its promise itself, or its chain would hang for good.
bool BiometricModuleController::present(const std::shared_ptr<ui::ViewController>& controller) {
    if (!presenter_)
        return false;
    presenter_->present(controller, true);
    return true;
}

// An offer made during sign-in has no tab bar behind it yet and must bring it up. One started from
// inside the app finds it in place and stays where it is.
void BiometricModuleController::completeOfferFlow() {
    const std::shared_ptr<ApplicationRouterProtocol> router = router_.lock();
    if (router && !router->tabBarControllerInApplicationHeirarchy())
        router->navigate(ApplicationRouterDestination::tabBar);
}

// Shared steps.

async::Promise<void> BiometricModuleController::capabilityCheck() {
    // A new context for each check, separate from the one that later reads the finger. The check
    // shows nothing; it only tells whether a reading could start.
    auth::AuthContext context;
    std::optional<AuthError> error;
    if (context.canEvaluatePolicy(Policy::deviceOwnerAuthenticationWithBiometrics, &error))
        return async::Promise<void>::value();
    if (error)
        return async::Promise<void>::rejected(*error);
    // A refusal without a reason still has to reject, or the chain would go on to a reading that
    // cannot start.
    return async::Promise<void>::rejected(BiometricError::unknownEvaluationError);
}

// Fulfilling sends the chain on to `evaluateBiometrics`. Only the lock-out prompt can do that:
// `settingsAlert` has no fulfilling button, so a reader that is not set up ends this run in any
// case. Errors not handled here pass through unchanged to the chain's last handler.
async::Promise<void> BiometricModuleController::recoverCapability(Flow flow,
                                                                  const std::exception_ptr& error) {
    const std::optional<AuthErrorCode> code = authCode(error);
    if (code == AuthErrorCode::biometryLockout)
        return lockoutPrompt();
    const bool notSetUp =
        code == AuthErrorCode::passcodeNotSet || code == AuthErrorCode::biometryNotEnrolled;
    if (flow == Flow::offer && notSetUp)
        return settingsAlert(SettingsAlertForm::setUp);
    if (flow == Flow::offer && code == AuthErrorCode::biometryNotAvailable)
        return settingsAlert(SettingsAlertForm::grantAccess);
    // Unlike the offer, unlock shows the set-up form for an unavailable reader too, where the
    // offer asks for access to be granted.
    if (flow == Flow::authenticate && (notSetUp || code == AuthErrorCode::biometryNotAvailable))
        return settingsAlert(SettingsAlertForm::setUp);
    return async::Promise<void>::rejected(error);
}

async::Promise<void> BiometricModuleController::lockoutPrompt() {
    auto [promise, resolver] = async::Promise<void>::pending();
    // Structured bindings are copied by init-captures: Clang before 16 cannot capture them.
    const QString name = currentBiometryName(textBiometryFallback);
    // The callback holds a copy of this pointer, which keeps the context alive after the method
    // has returned and while the verdict is awaited.
    auto context = std::make_shared<auth::AuthContext>();
    // This policy is wider than the biometric one, which is locked at this point. Passing it does
    // not unlock the app by itself: the chain still goes on to a biometric reading.
    context->evaluatePolicy(Policy::deviceOwnerAuthentication, V341::lockOutTitle(name, name),
                            [context, resolver = resolver](
                                bool success, const std::optional<AuthError>& error) mutable {
                                settleWithVerdict(resolver, success, error);
                            });
    return promise;
}

// Never fulfils; each way out is a rejection. `remindLater` ends the flow, while `settingsOpened`
// makes the caller park its completion and wait for the app to become active.
async::Promise<void> BiometricModuleController::settingsAlert(SettingsAlertForm form) {
    auto [promise, resolver] = async::Promise<void>::pending();
    const QString name = currentBiometryName(offerBiometryFallback);
    const bool setUp = form == SettingsAlertForm::setUp;
    auto alert = std::make_shared<ui::AlertController>(
        setUp ? V341::setupBiometricsTitle(name) : V341::grantFaceIDTitle(),
        setUp ? V341::setupBiometricsCallToAction(name) : V341::grantFaceIDCallToAction(),
        ui::AlertController::Style::Alert);
    alert->addAction(alertAction(
        V341::setupBiometricsNotNow(), ui::AlertAction::Style::Default,
        [resolver = resolver]() mutable { resolver.reject(BiometricError::remindLater); }));
    // "Go to settings" opens the desktop's page where a fingerprint is enrolled (both forms: the
    // desktop grants no access per app); without one it is left out. A program that does not
    // start leaves the member here as "Not now" does: no settings opened to come back from.
    if (auth::FingerprintSettings::find()) {
        alert->addAction(alertAction(
            V341::setupBiometricsGoSettings(), ui::AlertAction::Style::Default,
            [resolver = resolver]() mutable {
                resolver.reject(auth::FingerprintSettings::open() ? BiometricError::settingsOpened
                                                                  : BiometricError::remindLater);
            }));
    }
    // With no presenter there is no button to settle the promise, so the result is that of "Not
    // now".
    if (!present(alert))
        resolver.reject(BiometricError::remindLater);
    return promise;
}

async::Promise<void> BiometricModuleController::evaluateBiometrics(bool sendDisplayEvent) {
    // Neither the reason nor the prompt can be made without a type. The rejection ends an unlock
    // with false, while an offer counts it towards its unasked restarts.
    const std::optional<BiometricType> type = currentBiometricType();
    if (!type)
        return async::Promise<void>::rejected(BiometricError::unknownEvaluationError);
    auto [promise, resolver] = async::Promise<void>::pending();
    const QString reason = BiometricPromptController::reason(*type);
    auto context = std::make_shared<auth::AuthContext>();
    context->setLocalizedFallbackTitle(QString());
    auto prompt = BiometricPromptController::make(*type, context);
    present(prompt);
    // A weak pointer, because the prompt may be closed or never shown before the verdict arrives.
    // It is then null or has no presenter, and the step settles at once instead of waiting for a
    // dismissal.
    const QPointer<ui::AlertController> shownPrompt = prompt.get();
    context->evaluatePolicy(Policy::deviceOwnerAuthenticationWithBiometrics, reason,
                            [context, shownPrompt, resolver = resolver](
                                bool success, const std::optional<AuthError>& error) mutable {
                                auto settle = [success, error, resolver]() mutable {
                                    settleWithVerdict(resolver, success, error);
                                };
                                // The next step may present on the same screen: it waits until the
                                // prompt is gone.
                                if (shownPrompt && shownPrompt->presentingViewController())
                                    shownPrompt->dismiss(false, settle);
                                else
                                    settle();
                            });
    // Only the offer asks for this event; `authenticate` passes false.
    if (sendDisplayEvent)
        track(Kind::biometricEnableDisplay);
    return promise;
}

// Asks the service to protect the session or to stop, and lets the member retry for as long as it
// fails. `attempt` is one try: success fulfils the step, "Not now" rejects it with `remindLater`,
// and "Retry" calls `attempt` again. Service errors therefore do not reach the caller, who sees
// only success or `remindLater`.
async::Promise<void> BiometricModuleController::protectSession(bool isProtected) {
    auto [promise, resolver] = async::Promise<void>::pending();
    auto self = shared_from_this();
    auto attempt = std::make_shared<std::function<void(bool)>>();
    *attempt = [self, isProtected, resolver = resolver,
                weakAttempt = std::weak_ptr(attempt)](bool first) mutable {
        ZRSpinner::sharedInstance().show();
        self->sessionRequest([&self, isProtected](BiometricAPI& api) {
                return isProtected ? api.enableProtectedSession(self->program_)
                                   : api.disableProtectedSession(self->program_);
            })
            .ensure([] { ZRSpinner::sharedInstance().dismiss(); })
            .done([resolver = resolver]() mutable { resolver.fulfill(); })
            .catchError(
                [self, isProtected, first, resolver,
                 weakAttempt](const std::exception_ptr& error) mutable {
                    // Only the first try reports its error. Two failures followed by a success
                    // give one error event, not two.
                    if (first)
                        self->track(isProtected ? Kind::biometricEnableError
                                                : Kind::biometricOffError,
                                    error);
                    auto alert = std::make_shared<ui::AlertController>(
                        u"Handshake Request Failed"_qs, QString(),
                        ui::AlertController::Style::Alert);
                    alert->addAction(alertAction(u"Not now"_qs, ui::AlertAction::Style::Default,
                                                 [resolver = resolver]() mutable {
                                                     resolver.reject(BiometricError::remindLater);
                                                 }));
                    alert->addAction(
                        alertAction(u"Retry"_qs, ui::AlertAction::Style::Default, [weakAttempt] {
                            // The function holds itself weakly, since a strong pointer would form
                            // a cycle and never be freed. The strong one sits in the `ensure` at
                            // the end of the method, so the lock succeeds while the step is open.
                            if (const auto again = weakAttempt.lock())
                                (*again)(false);
                        }));
                    // Without a presenter nobody can choose to retry, so the step ends as if put
                    // off.
                    if (!self->present(alert))
                        resolver.reject(BiometricError::remindLater);
                },
                async::CatchPolicy::allErrors);
    };
    (*attempt)(true);
    // The retries hold the attempt until the step settles.
    return promise.ensure([attempt] {});
}

// Calls `request` before returning. `protectSession` and `validatePassword` rely on this: their
// lambdas hold references to locals, which would dangle if the request were stored and run later.
async::Promise<void> BiometricModuleController::sessionRequest(
    const std::function<async::Promise<void>(BiometricAPI&)>& request) const {
    // Without a client nothing is sent, and the step fails as a request without a reason would.
    if (!api_)
        return async::Promise<void>::rejected(ZRAPIError::unknownError());
    return request(*api_);
}

// The unlock screen's checks.

void BiometricModuleController::authenticate(Completion completion) {
    auto self = shared_from_this();
    // The `recover` belongs to the capability check alone. Errors of the reading that follows skip
    // it and go to the handler at the end, so a lock-out during a reading shows no lock-out prompt
    // in that same run.
    async::firstly([self] {
        return self->capabilityCheck().recover(
            [self](const std::exception_ptr& error) {
                return self->recoverCapability(Flow::authenticate, error);
            },
            async::CatchPolicy::allErrors);
    })
        .then([self] { return self->evaluateBiometrics(false); })
        .done([completion] {
            if (completion)
                completion(true);
        })
        .catchError(
            [self, completion](const std::exception_ptr& error) {
                // A finger that does not match starts the whole check again and leaves
                // `completion` uncalled. Starting from the capability check matters: once failed
                // tries have locked the reader, the next run meets the lock-out there and shows
                // its prompt.
                if (authCode(error) == AuthErrorCode::authenticationFailed) {
                    self->authenticate(completion);
                    return;
                }
                // The check runs again with the same completion once the member is back.
                if (isBiometricError(error, BiometricError::settingsOpened)) {
                    self->authenticateCompletionHandler_ = completion;
                    self->waitForReturn();
                    return;
                }
                // Other endings, such as "Not now", a cancelled reading or an unknown error, all
                // arrive as false. Unlock sends no analytics event for them.
                if (completion)
                    completion(false);
            },
            async::CatchPolicy::allErrors);
}

void BiometricModuleController::validatePassword(const QString& password,
                                                 PasswordCompletion completion) {
    // The spinner goes up before the request and comes down in `ensure`, after success and failure
    // alike, so `completion` runs with it already dismissed.
    ZRSpinner::sharedInstance().show();
    // The reference to `password` is used only while the request is being made. The later handlers
    // hold just `completion`, not the controller.
    sessionRequest(
        [this, &password](BiometricAPI& api) { return api.validatePassword(program_, password); })
        .ensure([] { ZRSpinner::sharedInstance().dismiss(); })
        .done([completion] {
            if (completion)
                completion(true, std::nullopt);
        })
        .catchError(
            [completion](const std::exception_ptr& error) {
                if (!completion)
                    return;
                // A false result always carries an error, so the screen has something to show.
                // Anything that is not a `ZRAPIError`, which is also how a missing client would be
                // covered, becomes the unknown one.
                const std::optional<ZRAPIError> failure = async::errorAs<ZRAPIError>(error);
                completion(false, failure ? *failure : ZRAPIError::unknownError());
            },
            async::CatchPolicy::allErrors);
}

// The offer and the turn-off.

void BiometricModuleController::offerBiometrics(bool skipPrompt, Completion completion) {
    // The count starts at 0 for each offer made from outside, also for the one resumed after a
    // visit to the settings.
    runOffer(skipPrompt, std::move(completion), 0);
}

// The sheet's answers become the chain's course: "enable" fulfils and lets the offer continue,
// "later" rejects with `remindLater`, and "no" rejects with `userCancelled`, which `offerFailed`
// records as a lasting refusal in the session.
async::Promise<void> BiometricModuleController::prompt() {
    auto [promise, resolver] = async::Promise<void>::pending();
    const std::optional<BiometricType> type = currentBiometricType();
    // `ferrolin::` is needed because the class has a `rawValue` of its own, for locations, which
    // would hide the one for reader types.
    const QString name = type ? ferrolin::rawValue(*type) : offerBiometryFallback;
    auto sheet = std::make_shared<EnableBiometricsAlertController>(
        V341::enableBiometricsTitle(capitalizedBiometryName(name),
                                    program_.name.value_or(QString())),
        V341::enableBiometricsCallToAction(name), ui::AlertController::Style::ActionSheet);
    auto self = shared_from_this();
    sheet->addAction(alertAction(V341::enableBiometricsEnable(name),
                                 ui::AlertAction::Style::Default,
                                 [self, resolver = resolver]() mutable {
                                     self->track(Kind::biometricPromptEnable);
                                     resolver.fulfill();
                                 }));
    sheet->addAction(alertAction(
        V341::enableBiometricsLater(), ui::AlertAction::Style::Default,
        [resolver = resolver]() mutable { resolver.reject(BiometricError::remindLater); }));
    sheet->addAction(alertAction(
        V341::enableBiometricsNo(), ui::AlertAction::Style::Destructive,
        [resolver = resolver]() mutable { resolver.reject(BiometricError::userCancelled); }));
    const bool shown = present(sheet);
    track(Kind::biometricPromptDisplay);
    if (!shown)
        resolver.reject(BiometricError::remindLater);
    return promise;
}

// One run of the offer: prompt, capability, reading, service, then the session's record. Restarts
// pass `skipPrompt` as true, since the member has already agreed. `unaskedRestarts` counts the
// reruns that followed an error rather than a finger that did not match.
void BiometricModuleController::runOffer(bool skipPrompt, Completion completion,
                                         int unaskedRestarts) {
    const QString confirmation = V341::biometricsEnabled(currentBiometryName(textBiometryFallback));
    auto self = shared_from_this();
    async::firstly(
        [self, skipPrompt] { return skipPrompt ? async::Promise<void>::value() : self->prompt(); })
        .then([self] {
            return self->capabilityCheck().recover(
                [self](const std::exception_ptr& error) {
                    return self->recoverCapability(Flow::offer, error);
                },
                async::CatchPolicy::allErrors);
        })
        .then([self] { return self->evaluateBiometrics(true); })
        .then([self] { return self->protectSession(true); })
        .done([self, confirmation] {
            // Written only after the service accepted, so a failure in an earlier step leaves the
            // set as it was. It must also precede the `ensure` below, which reads the same set for
            // its answer.
            SessionCache& session = SessionCache::sharedInstance();
            session.setProgramIdsWithBiometricsConfigured(withProgramId(
                session.programIdsWithBiometricsConfigured(), self->program_.programId, true));
            self->track(Kind::biometricEnableSuccess);
            ZRStatusAlertController::shared().showFloatingAlert(confirmation,
                                                                biometricToastDuration);
            self->completeOfferFlow();
        })
        .ensure([self, completion] {
            // Every run reports at its end, before `offerFailed` decides whether to start another.
            // A completion must therefore accept more than one call: a mismatch followed by a
            // match reports twice.
            if (completion)
                completion(isBiometricsConfigured(self->program_));
        })
        .catchError(
            [self, completion, unaskedRestarts](const std::exception_ptr& error) {
                self->offerFailed(error, completion, unaskedRestarts);
            },
            async::CatchPolicy::allErrors);
}

// First names the ending for analytics, then acts on it. The two chains of tests differ:
// `appCancel` and `systemCancel`, for example, are tracked as errors but end the offer as quietly
// as the member's own cancel.
void BiometricModuleController::offerFailed(const std::exception_ptr& error,
                                            const Completion& completion, int unaskedRestarts) {
    const std::optional<AuthErrorCode> code = authCode(error);
    // An unavailable reader found by the capability check has already become the settings alert.
    // The code seen here comes from a later prompt or reading, and it is treated like a cancel.
    const bool userCancel =
        code == AuthErrorCode::userCancel || code == AuthErrorCode::biometryNotAvailable;
    if (userCancel)
        track(Kind::biometricEnableCancel);
    else if (isBiometricError(error, BiometricError::remindLater))
        track(Kind::biometricPromptRemindLater);
    else if (isBiometricError(error, BiometricError::userCancelled))
        track(Kind::biometricPromptNo);
    else
        track(Kind::biometricEnableError, error);

    if (isBiometricError(error, BiometricError::userCancelled)) {
        SessionCache& session = SessionCache::sharedInstance();
        // Only an explicit "no" adds the program to the denied set. Putting the offer off or
        // cancelling the reading leaves that set untouched.
        session.setProgramIdsWithBiometricsDenied(
            withProgramId(session.programIdsWithBiometricsDenied(), program_.programId, true));
        stopWaitingForReturn();
        completeOfferFlow();
    } else if (isBiometricError(error, BiometricError::remindLater)) {
        // Set after the event above was tracked, so the first postponed offer still reports
        // `sign_in` and later ones report `in_app`. "Not now" in the settings or handshake alert
        // comes here as well.
        setBiometricConfigLaunchedInApp(true);
        completeOfferFlow();
    } else if (userCancel || code == AuthErrorCode::appCancel ||
               code == AuthErrorCode::systemCancel) {
        // Drops an observer left from an earlier visit to the settings, so that the app's next
        // activation does not start the offer again.
        stopWaitingForReturn();
        completeOfferFlow();
    } else if (isBiometricError(error, BiometricError::settingsOpened)) {
        // The offer runs again without its prompt once the member is back.
        configureCompletionHandler_ = completion;
        waitForReturn();
    } else if (code == AuthErrorCode::authenticationFailed) {
        // The member's finger did not match: ask again (the reader's lock-out bounds this).
        runOffer(true, completion, unaskedRestarts);
    } else if (unaskedRestarts < Constants::maximumUnaskedRestarts) {
        // Runs start with counts from 0 up to the maximum. With a maximum of 2 there would be
        // three runs, and the third failure would show the message below. A mismatch in between
        // leaves the count as it is.
        runOffer(true, completion, unaskedRestarts + 1);
    } else {
        // With the restarts used up the member is told why and still reaches the tab bar; a
        // failing reader must not hold up sign-in.
        ZRStatusAlertController::shared().showFloatingAlert(failureMessage(error),
                                                            biometricToastDuration);
        completeOfferFlow();
    }
}

// Back from the settings.

void BiometricModuleController::waitForReturn() {
    // One observer is enough, as it only signals the return. What resumes is decided by the
    // completion held at that time.
    if (returnObserver_)
        return;
    // The settings program opens a window of its own: the app's window is no longer the active
    // one, rather than in the background, so the member is back when it is active again (also
    // after the background: becoming active follows entering the foreground).
    const std::weak_ptr<BiometricModuleController> weakSelf = weak_from_this();
    // The observer holds the controller weakly, so waiting does not keep it alive. The destructor
    // removes the observer if the member never comes back.
    returnObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Application::didBecomeActiveNotification, nullptr,
        [weakSelf](const foundation::Notification&) {
            if (const auto self = weakSelf.lock())
                self->applicationDidReturn();
        });
}

void BiometricModuleController::stopWaitingForReturn() {
    // Empties the member before removing the observer, so a second call, or one with nothing to
    // remove, does nothing.
    if (const std::optional<quint64> token = std::exchange(returnObserver_, std::nullopt))
        foundation::NotificationCenter::defaultCenter().removeObserver(*token);
}

void BiometricModuleController::applicationDidReturn() {
    // The run that resumes may wait again; this one is over.
    stopWaitingForReturn();
    // A held unlock completion selects the unlock check; otherwise the offer resumes, without its
    // prompt. The exchange takes the completion out, so one return uses it once and a new visit to
    // the settings can store another.
    if (Completion completion = std::exchange(authenticateCompletionHandler_, nullptr))
        authenticate(std::move(completion));
    else
        offerBiometrics(true, std::exchange(configureCompletionHandler_, nullptr));
}

// Asks for confirmation, has the service end the protection, then updates the session. Until the
// service agrees both sets stay as they were, so a cancelled or failed turn-off leaves unlock on.
void BiometricModuleController::disableBiometrics(Completion completion) {
    const QString name = currentBiometryName(textBiometryFallback);
    const QString confirmation = V341::biometricsDisabled(name);
    auto self = shared_from_this();
    async::firstly([self, name] {
        auto [promise, resolver] = async::Promise<void>::pending();
        auto alert = std::make_shared<ui::AlertController>(V341::disableBiometricsTitle(name),
                                                           V341::biometricsDisableTitle(name),
                                                           ui::AlertController::Style::Alert);
        alert->addAction(alertAction(V341::disableBiometricsTurnOff(),
                                     ui::AlertAction::Style::Destructive,
                                     [resolver = resolver]() mutable { resolver.fulfill(); }));
        alert->addAction(alertAction(
            Localizable::logoutCancelButtonTitle(), ui::AlertAction::Style::Cancel,
            [resolver = resolver]() mutable { resolver.reject(BiometricError::userCancelled); }));
        // When the question cannot be shown the turn-off counts as cancelled; protection is never
        // dropped without the member's answer.
        if (!self->present(alert))
            resolver.reject(BiometricError::userCancelled);
        return promise;
    })
        .then([self] { return self->protectSession(false); })
        .done([self, confirmation] {
            SessionCache& session = SessionCache::sharedInstance();
            const qint64 id = self->program_.programId;
            // The id moves from one set to the other: a turn-off also counts as a refusal, like
            // "no" in the offer's sheet.
            session.setProgramIdsWithBiometricsDenied(
                withProgramId(session.programIdsWithBiometricsDenied(), id, true));
            session.setProgramIdsWithBiometricsConfigured(
                withProgramId(session.programIdsWithBiometricsConfigured(), id, false));
            self->track(Kind::biometricOffSuccess);
            ZRStatusAlertController::shared().showFloatingAlert(confirmation,
                                                                biometricToastDuration);
        })
        .ensure([self, completion] {
            // True means that unlock is now off, the reverse of the offer's answer. It runs after
            // the sets have changed, so a success reports true, and a cancel with the id still
            // configured reports false.
            if (completion)
                completion(!isBiometricsConfigured(self->program_));
        })
        .catchError(
            [self](const std::exception_ptr& error) {
                // `remindLater` comes from "Not now" after a failed request. `protectSession` has
                // already tracked that error, so the end of the flow counts as a cancel.
                if (isBiometricError(error, BiometricError::userCancelled) ||
                    isBiometricError(error, BiometricError::remindLater))
                    self->track(Kind::biometricOffCancel);
                else
                    self->track(Kind::biometricOffError, error);
            },
            async::CatchPolicy::allErrors);
}

} // namespace ferrolin
