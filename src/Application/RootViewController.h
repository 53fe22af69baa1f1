// The first screen of the app and the bottom of every presentation: the program's splash image
// full screen, and the start-up decision of where the app goes.
//
// The decision runs on the first appearance and again whenever the router restarts at the
// root: a signed-in member's data is refreshed under the spinner and the member goes on to the
// tab bar (or the biometric lock); without a session the stored bootstrap answer leads to the
// program selection, the program list or the login, and without one to the landing screen.
//
// Only a refresh that the service refused for the session itself (a 401, or an answer the HTTP
// client takes as the end of the session) is shown as a toast and signs the member out. Any
// other failure (no connection, a server error, a refused or unreadable answer, a proxy or
// captive portal in the way) says nothing about the session: it shows the bottom banner with
// Retry and keeps the session and the stored data.
#pragma once

#include "Lib/LogoutReason.h"
#include "Models/Program.h"
#include "Models/ZRAPIError.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace ferrolin {

class ProgramsAPI;
class SessionCache;
class UserMigrationService;
class ZRStatusAlertController;

class RootViewController : public ui::ViewController {
    Q_OBJECT
public:
    /// What the decision reads and calls; the shared ones in the app.
    struct Services {
        SessionCache* session;
        UserMigrationService* userMigration;
        ProgramsAPI* programs;
        ZRStatusAlertController* alerts;
        std::function<void(LogoutReason)> logout;
        static Services shared();
    };

    /// Without services the shared ones are taken at the first start-up, so that creating the
    /// root (before launch) touches no shared service.
    explicit RootViewController(std::optional<Services> services = std::nullopt);

    ui::ImageView* backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<ApplicationRouterProtocol>& applicationRouter() const {
        return applicationRouter_;
    }
    void setApplicationRouter(std::shared_ptr<ApplicationRouterProtocol> router) {
        applicationRouter_ = std::move(router);
    }
    bool makeStartupCall() const { return makeStartupCall_; }

    void loadView() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool prefersStatusBarHidden() const override { return true; }

    /// The start-up decision; its outcome (a destination, a banner or a sign-out) comes later.
    void startUp();

    /// Whether a failed refresh says that the session is no longer valid, which signs out.
    static bool isAuthenticationFailure(const ZRAPIError& error);

private:
    void navigate(ApplicationRouterDestination destination,
                  const std::optional<ApplicationRouterTypedContext>& context = std::nullopt);
    void memberRefreshed(bool success, const std::optional<ZRAPIError>& error);
    void programsLoaded(const std::optional<QList<Program>>& programs,
                        const std::optional<ZRAPIError>& error);
    void showRetryBanner(const std::optional<ZRAPIError>& error);

    Services& services();

    std::optional<Services> services_;
    QPointer<ui::ImageView> backgroundImageView_;
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter_;
    bool makeStartupCall_ = true;
};

} // namespace ferrolin
