/*
 * Runs the checks as one promise chain: each step lets the next one start or fails, and a single
 * handler at the end turns the failure into an alert. The composer comes first, so the biometric
 * prompt and the alerts have it to appear over. The session is loaded before the steps that read
 * the program and the profile from the same cache. The alert's OK and the submission module both
 * end the request through dismissAndEndRequest, which sets ending_ so that the screen's next
 * appearance does not start the chain again.
 */
#include "ShareExtension/RootViewController.h"

#include "Extensions/Localizable.h"
#include "Extensions/V272.h"
#include "Extensions/V280.h"
#include "Extensions/V341.h"
#include "Extensions/V350.h"
#include "Lib/Environment.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Biometric/BiometricPromptController.h"
#include "Modules/Biometric/BiometricType.h"
#include "ShareExtension/ApplicationRouter.h"
#include "ShareExtension/ShareExtensionError.h"
#include "ShareExtension/ShareStorage.h"
#include "ShareExtension/SharedLink.h"
#include "platform/auth/AuthContext.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/net/Reachability.h"
#include "platform/objectdb/Database.h"
#include "platform/sdk/QueuedAnalyticsClient.h"
#include "platform/ui/AlertController.h"

#include <QPointer>

namespace ferrolin::share {

namespace {

using extension::ExtensionError;
using extension::ItemProvider;

/// A step found the entry screen gone: the chain ends without an alert.
struct EntryScreenGone {};

/// The composer could not be opened; the member reads the generic message.
ExtensionError composerUnavailable() {
    // Code 1 tells this error from cancelErrorCode, which is 0. handleFailure shows only the
    // description, so the request itself is still cancelled with 0.
    return ExtensionError{QString::fromLatin1(RootViewController::cancelErrorDomain), 1,
                          Localizable::apiErrorDefaultMessage()};
}

// A missing text and an empty one count the same; one made only of spaces passes.
bool hasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

} // namespace

QString RootViewControllerAnalyticsEvent::name() const {
    switch (value_) {
    case submitSessionValid:
        return u"Submit:Session:valid"_qs;
    case submitSessionInvalid:
        return u"Submit:Session:invalid"_qs;
    case featureDisabled:
        return u"FeatureDisabled"_qs;
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
    // when a new case has no name.
    return QString();
}

// The name is read once, here, so a later change in the session does not reach appName_. The
// session is held by reference and must outlive the screen.
RootViewController::RootViewController(SessionCache& session)
    : session_(session), appName_(session.appName().value_or(QString())) {}

RootViewController::~RootViewController() = default;

void RootViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    configureAnalytics();
    setTitle(appName_);
    // Until this runs there is no router: openComposer would fail, and displayAlert would end the
    // request instead of showing anything.
    applicationRouter_ = std::make_shared<ApplicationRouter>(this, session_);
    view()->setBackgroundColor(ui::Color::clear());
    // Set up here, before the chain's checkStore opens the database.
    ShareStorage::defaultStorage().configureMigration();
}

// Without a write key the client is never set up and the chain runs all the same. It is called on
// load, ahead of the first event the chain tracks.
void RootViewController::configureAnalytics() {
    const std::optional<QString> writeKey = Environment::sharedInstance().analyticsWriteKey();
    if (!writeKey)
        return;
    sdk::AnalyticsConfiguration configuration;
    configuration.writeKey = *writeKey;
    configuration.recordScreenViews = true;
    configuration.integrations << u"Amplitude"_qs;
    sdk::QueuedAnalyticsClient::setup(configuration);
}

void RootViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    presentSubmissionModuleController();
}

void RootViewController::track(AnalyticsEvent::Case event) const {
    ZRAnalytics::track(AnalyticsEvent(event), *this);
}

// The entry chain --------------------------------------------------------------------------

void RootViewController::presentSubmissionModuleController() {
    // Dismissing the composer shows this screen again; a request being ended is not restarted.
    if (ending_ || (extensionContext_ &&
                    extensionContext_->outcome() != extension::ExtensionContext::Outcome::pending))
        return;
    // Weak, because a step may settle long after it began, for instance while the reader waits for
    // a finger, and the screen may be gone by then. Each step asks alive() again instead of
    // keeping a plain pointer.
    const QPointer<RootViewController> self = this;
    const auto alive = [self] {
        if (!self)
            throw EntryScreenGone();
        return self.data();
    };
    // Steps that wait return a promise and go through then; steps that answer at once go through
    // map and fail by throwing. Both kinds of failure skip the remaining steps and land in
    // catchError.
    openComposer()
        .then([alive] { return alive()->checkSession(); })
        .then([alive] { return alive()->checkBiometrics(); })
        .map([alive] {
            // The order decides which alert is seen, since the first throw stops the rest: with
            // the feature off and no network, the member reads only that the feature is
            // unavailable.
            RootViewController* screen = alive();
            screen->checkFeature();
            screen->checkProfile();
            checkNetwork();
            checkStore();
        })
        .then([alive] { return alive()->readSharedLink(); })
        .map([alive](const QUrl& url) {
            // The second trip to the same destination: it carries the link where openComposer
            // carried a completion, so it fills the composer already open.
            alive()->applicationRouter_->navigate(
                ApplicationRouterDestination::submit,
                ApplicationRouterTypedContext{{ApplicationRouterContextKey::url, url}}, true);
        })
        .catchError(
            [self](const std::exception_ptr& error) {
                if (self)
                    self->handleFailure(error);
            },
            async::CatchPolicy::allErrors);
}

async::Promise<void> RootViewController::openComposer() {
    auto [opened, resolver] = async::Promise<void>::pending();
    // Kept to tell a new presentation from an old one. Nothing before and a composer after passes;
    // the same controller before and after, or nothing after, fails the step.
    const ui::ViewController* shownBefore = presentedViewController();
    const bool navigated = applicationRouter_ &&
                           applicationRouter_->navigate(
                               ApplicationRouterDestination::submit,
                               ApplicationRouterTypedContext{
                                   {ApplicationRouterContextKey::completion,
                                    std::function<void(bool)>([resolver = resolver](bool) mutable {
                                        // The flag is ignored: the step waits for the call itself,
                                        // whichever value comes with it.
                                        resolver.fulfill();
                                    })}},
                               true);
    // A composer that did not start to appear (no router, or this screen already presents
    // something) would never settle the step: the member gets an alert instead.
    if (!navigated || !presentedViewController() || presentedViewController() == shownBefore)
        return async::Promise<void>::rejected(composerUnavailable());
    return opened;
}

async::Promise<void> RootViewController::checkSession() {
    // Must come before the reads below, and before the later steps, which take the program and the
    // profile from this cache.
    session_.getSessionFromDefaults();
    const std::optional<ProgramMembership>& membership = session_.programMembership();
    // A stored session is not enough: a membership that is missing or has any status but active is
    // refused with the same error as no session at all.
    if (!session_.hasPersistedSession() || !membership || membership->status != UserStatus::active)
        return async::Promise<void>::rejected(ShareExtensionError::invalidUserSession);
    // Only the valid case is tracked here; the invalid one is tracked in handleFailure, next to
    // its alert.
    track(AnalyticsEvent::submitSessionValid);
    return async::Promise<void>::value();
}

async::Promise<void> RootViewController::checkBiometrics() {
    const std::optional<Program>& program = session_.program();
    // The lock applies only when the program allows it and this very program is among those
    // configured. If only program 4 is configured and the current one is 7, the step passes
    // without asking. A missing program passes too, but checkFeature then refuses it.
    if (!program || !program->biometricAuthEnabled ||
        !session_.programIdsWithBiometricsConfigured().contains(program->programId))
        return async::Promise<void>::value();
    // The lock is on: the reader itself must verify the member. Where no reader answers (none
    // attached, fprintd not running) the check fails; it is never skipped.
    const std::optional<BiometricType> type = currentBiometricType();
    if (!type)
        return async::Promise<void>::rejected(ShareExtensionError::biometricAuthFailed);
    const QString reason = BiometricPromptController::reason(*type);
    auto context = std::make_shared<auth::AuthContext>();
    context->setLocalizedFallbackTitle(QString());
    // The desktop shows no prompt of its own while the reader waits: this one says why, and
    // its Cancel is the member's cancel.
    auto prompt = BiometricPromptController::make(*type, context);
    // Normally the composer opened by the first step. With nothing on top the prompt is not shown,
    // yet the reader is still asked.
    if (ui::ViewController* top = applicationRouter_->topMostVisibleViewController())
        top->present(prompt, true);
    auto [verified, resolver] = async::Promise<void>::pending();
    // Weak, so the reply can tell whether the prompt still exists when the reader answers.
    const QPointer<ui::AlertController> shownPrompt = prompt.get();
    // This function returns before the reader answers, so the reply captures the context to keep
    // it alive until then.
    context->evaluatePolicy(auth::AuthContext::Policy::deviceOwnerAuthenticationWithBiometrics,
                            reason,
                            [context, shownPrompt, resolver = resolver](
                                bool success, const std::optional<auth::AuthError>&) mutable {
                                // Run once: after the dismissal when the prompt is still up, or at
                                // once when it has closed or was never presented.
                                auto settle = [success, resolver]() mutable {
                                    // The reader's own error is dropped: a cancel and a failed
                                    // reading both become biometricAuthFailed and show the same
                                    // alert.
                                    if (success)
                                        resolver.fulfill();
                                    else
                                        resolver.reject(ShareExtensionError::biometricAuthFailed);
                                };
                                // The next alert may come over the same screen: it waits until the
                                // prompt is gone.
                                if (shownPrompt && shownPrompt->presentingViewController())
                                    shownPrompt->dismiss(false, settle);
                                else
                                    settle();
                            });
    return verified;
}

void RootViewController::checkFeature() const {
    const std::optional<Program>& program = session_.program();
    // No program counts as the feature being off.
    if (!program || !program->allowMobileSubmission)
        throw ShareExtensionError::featureDisabled;
}

void RootViewController::checkProfile() const {
    const std::optional<ProfileModel>& profile = session_.profile();
    // Both names are needed; a missing profile is refused like a missing name.
    if (!profile || !hasText(profile->firstName) || !hasText(profile->lastName))
        throw ShareExtensionError::incompleteProfile;
}

void RootViewController::checkNetwork() {
    if (!net::Reachability::isReachable())
        throw ShareExtensionError::noNetwork;
}

void RootViewController::checkStore() {
    // Only the opening matters, so its result is not kept. An error thrown here reaches
    // handleFailure, which shows the default message unless it is an ExtensionError.
    objectdb::Database::open();
}

async::Promise<QUrl> RootViewController::readSharedLink() {
    const auto invalid = [] {
        return async::Promise<QUrl>::rejected(ShareExtensionError::invalidInput);
    };
    // Only the first input item is looked at. No request, no items or no attachments all give the
    // invalid link alert.
    if (!extensionContext_ || extensionContext_->inputItems().empty() ||
        !extensionContext_->inputItems().front().attachments)
        return invalid();
    const auto& attachments = *extensionContext_->inputItems().front().attachments;
    // A link wins over text wherever it stands; within a type only the first is read.
    const auto firstOf = [&attachments](const char* type) -> std::shared_ptr<ItemProvider> {
        // Given a text, link A and link B, asking for links returns A and the text is never
        // loaded. Null providers are skipped.
        for (const auto& provider : attachments)
            if (provider && provider->hasItemConformingToTypeIdentifier(QString::fromLatin1(type)))
                return provider;
        return nullptr;
    };
    std::shared_ptr<ItemProvider> provider = firstOf(ItemProvider::urlTypeIdentifier);
    // Taken before the fallback below can replace the provider: it later decides which type is
    // requested and how the loaded value is read.
    const bool isLink = bool(provider);
    if (!provider)
        provider = firstOf(ItemProvider::plainTextTypeIdentifier);
    if (!provider)
        return invalid();
    const char* type =
        isLink ? ItemProvider::urlTypeIdentifier : ItemProvider::plainTextTypeIdentifier;
    auto [link, resolver] = async::Promise<QUrl>::pending();
    provider->loadItem(
        QString::fromLatin1(type),
        [isLink, resolver = resolver](const QVariant& item,
                                      const std::optional<ExtensionError>& error) mutable {
            // Stays empty unless the value has the type that was asked for: a link provider that
            // hands over a string is not parsed as text.
            std::optional<QUrl> url;
            if (isLink && item.typeId() == QMetaType::QUrl)
                url = SharedLink::webLink(item.toUrl());
            else if (!isLink && item.typeId() == QMetaType::QString)
                url = SharedLink::firstWebLink(item.toString());
            // A usable link wins even if an error came with it. Otherwise the provider's own error
            // goes on to the alert, and a value that is no web link, such as a file URL, becomes
            // invalidInput.
            if (url)
                resolver.fulfill(*url);
            else if (error)
                resolver.reject(*error);
            else
                resolver.reject(ShareExtensionError::invalidInput);
        });
    return link;
}

// Failures and the end of the request ------------------------------------------------------

void RootViewController::handleFailure(const std::exception_ptr& error) {
    if (async::errorAs<EntryScreenGone>(error))
        return;
    const std::optional<ShareExtensionError> refusal = async::errorAs<ShareExtensionError>(error);
    if (!refusal) {
        // Errors that are not refusals of the checks come here, such as a composer that did not
        // open or an item that failed to load. Their text goes in the alert's title and the
        // message stays empty.
        const std::optional<ExtensionError> other = async::errorAs<ExtensionError>(error);
        displayAlert(other ? other->localizedDescription : Localizable::apiErrorDefaultMessage(),
                     QString(), true);
        return;
    }
    // Each case passes true, so OK ends the request whichever check refused.
    switch (*refusal) {
    case ShareExtensionError::invalidUserSession:
        displayAlert(Localizable::publicAccessLoginAlertTitle(),
                     Localizable::publicAccessLoginAlertMessage(), true);
        track(AnalyticsEvent::submitSessionInvalid);
        break;
    case ShareExtensionError::biometricAuthFailed:
        displayAlert(V341::biometricsErrorInExtensionTitle(),
                     V341::biometricsErrorInExtensionMessage(), true);
        break;
    case ShareExtensionError::featureDisabled:
        displayAlert(Localizable::featureUnavailableTitle(), Localizable::featureUnavailableBody(),
                     true);
        track(AnalyticsEvent::featureDisabled);
        break;
    case ShareExtensionError::invalidInput:
        displayAlert(V272::submissionInvalidLinkTitle(), std::nullopt, true);
        break;
    case ShareExtensionError::noNetwork:
        displayAlert(V280::apiErrorNoNetworkTitle(), Localizable::apiErrorNoNetworkMessage(), true);
        break;
    case ShareExtensionError::incompleteProfile:
        displayAlert(V350::submissionIdentityTitle(), V350::submissionExtensionIdentityBody(),
                     true);
        break;
    }
}

// Passes false so that OK leaves the composer open with the request still pending.
void RootViewController::showSubmissionError(const std::optional<ZRAPIError>& error) {
    displayAlert(QString(), error ? error->title() : Localizable::apiErrorDefaultMessage(), false);
}

void RootViewController::displayAlert(const QString& title, const std::optional<QString>& message,
                                      bool shouldClose) {
    ui::ViewController* top =
        applicationRouter_ ? applicationRouter_->topMostVisibleViewController() : nullptr;
    // With no screen to show the alert nobody can press OK, so the request is cancelled here,
    // whatever shouldClose says.
    if (!top) {
        dismissAndEndRequest(false);
        return;
    }
    auto alert = std::make_shared<ui::AlertController>(title, message.value_or(QString()),
                                                       ui::AlertController::Style::Alert);
    const QPointer<RootViewController> self = this;
    alert->addAction(std::make_shared<ui::AlertAction>(
        Localizable::genericAlertOk(), ui::AlertAction::Style::Default, [self, shouldClose] {
            if (self && shouldClose)
                self->dismissAndEndRequest(false);
        }));
    const QPointer<ui::ViewController> presenter = top;
    // Presented on a later turn of the main queue, once the call that led here has returned. The
    // presenter may vanish in between, hence the weak pointer.
    foundation::DispatchQueue::main().async([self, presenter, alert, shouldClose] {
        if (presenter)
            presenter->present(alert, true);
        else if (self && shouldClose)
            self->dismissAndEndRequest(false); // nowhere to ask: the request still ends
    });
}

void RootViewController::completeExtension(bool success) {
    dismissAndEndRequest(success);
}

void RootViewController::dismissAndEndRequest(bool success) {
    // Set before the dismissal, because closing the composer makes this screen appear again and
    // viewDidAppear would restart the chain. It is never set back.
    ending_ = true;
    const QPointer<RootViewController> self = this;
    // May run after the dismissal's animation, so it checks that the screen still exists.
    const auto end = [self, success] {
        if (self)
            self->endRequest(success);
    };
    // Dismissing nothing would never call back: the request must end all the same.
    if (presentedViewController())
        dismiss(true, end);
    else
        end();
}

void RootViewController::endRequest(bool success) {
    // Without a request there is nothing to report; the composer has been dismissed by now all the
    // same.
    if (!extensionContext_)
        return;
    if (success)
        extensionContext_->completeRequestReturningItems();
    else
        extensionContext_->cancelRequestWithError(
            ExtensionError{QString::fromLatin1(cancelErrorDomain), cancelErrorCode, QString()});
}

} // namespace ferrolin::share
