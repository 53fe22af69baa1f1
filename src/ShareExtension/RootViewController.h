// The share extension's entry screen. Each time it appears it runs one chain of steps: it opens
// the composer (the submission module in extension mode, through the extension's router), then
// checks the stored session, the biometric lock, the program's submission feature, the
// member's name, the network and the store shared with the app, reads the shared link and hands it
// to the composer, which loads its preview. A failed step shows its alert over what is on top; OK
// closes the composer and cancels the request. The submission module ends the request through it:
// completed after a post, cancelled when the member leaves the composer.
//
// The extension never hangs and never passes a check it could not make: a composer that cannot
// be opened fails the chain with an alert, a request ends even when nothing was presented, a
// lock the member turned on is asked of the fingerprint reader itself and fails when no reader
// answers, and only a web link (SharedLink) is taken. Main thread only.
#pragma once

#include "Lib/SessionCache.h"
#include "Lib/Trackable.h"
#include "Modules/Submission/SubmissionModuleController.h"
#include "Views/SubmissionResultHandler.h"
#include "platform/async/Promise.h"
#include "platform/extension/ExtensionContext.h"
#include "platform/ui/ViewController.h"

#include <QUrl>

#include <exception>
#include <memory>
#include <optional>

namespace ferrolin::share {

class ApplicationRouter;

/// The entry screen's analytics events.
class RootViewControllerAnalyticsEvent : public TrackableEvent {
public:
    enum Case { submitSessionValid, submitSessionInvalid, featureDisabled };
    explicit RootViewControllerAnalyticsEvent(Case value) : value_(value) {}
    QString name() const override;
    Case value() const { return value_; }

private:
    Case value_;
};

class RootViewController : public ui::ViewController,
                           public ShareExtensionCompletion,
                           public SubmissionResultHandler,
                           public Trackable<RootViewControllerAnalyticsEvent> {
    Q_OBJECT
public:
    using AnalyticsEvent = RootViewControllerAnalyticsEvent;
    /// The error a cancelled request reports.
    static constexpr const char* cancelErrorDomain = "com.corvantis.share";
    static constexpr qint64 cancelErrorCode = 0;

    explicit RootViewController(SessionCache& session = SessionCache::sharedInstance());
    ~RootViewController() override;

    const QString& appName() const { return appName_; }
    const std::shared_ptr<ApplicationRouterProtocol>& applicationRouter() const {
        return applicationRouter_;
    }
    /// The request that started the extension; none leaves requests unended.
    const std::shared_ptr<extension::ExtensionContext>& extensionContext() const {
        return extensionContext_;
    }
    void setExtensionContext(std::shared_ptr<extension::ExtensionContext> context) {
        extensionContext_ = std::move(context);
    }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void completeExtension(bool success) override;
    void showSubmissionError(const std::optional<ZRAPIError>& error) override;
    void showSubmissionSuccess() override {}
    void showVideoUploadStarted() override {}
    QJsonObject trackingProperties(const Event&) const override { return {}; }

private:
    void configureAnalytics();
    void presentSubmissionModuleController();
    async::Promise<void> openComposer();
    async::Promise<void> checkSession();
    async::Promise<void> checkBiometrics();
    void checkFeature() const;
    void checkProfile() const;
    static void checkNetwork();
    /// Opens the store shared with the app, whose channels and drafts the post needs; a store
    /// that cannot be opened (a damaged file) fails the chain with the store's error.
    static void checkStore();
    async::Promise<QUrl> readSharedLink();
    void handleFailure(const std::exception_ptr& error);
    void displayAlert(const QString& title, const std::optional<QString>& message,
                      bool shouldClose);
    /// Dismisses what this screen presents, if anything, then ends the request.
    void dismissAndEndRequest(bool success);
    void endRequest(bool success);
    void track(AnalyticsEvent::Case event) const;

    SessionCache& session_;
    QString appName_;
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter_;
    std::shared_ptr<extension::ExtensionContext> extensionContext_;
    /// Set once the request is being ended: the chain does not start again.
    bool ending_ = false;
};

} // namespace ferrolin::share
