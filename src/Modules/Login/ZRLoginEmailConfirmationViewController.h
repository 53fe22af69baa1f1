// Finishes a registration from the e-mail confirmation link: a grey screen under the spinner
// while the address is confirmed; the service's answer carries a session, so a success signs
// the member in at once (a green banner, then the router's signed-in destination), and a
// failure shows the error and closes the screen.
//
// The confirmation is sent once: at once when the app is active, else when it next becomes
// active. An answer without a session is a failure.
#pragma once

#include "Models/Program.h"
#include "Modules/Login/AuthenticationsAPI.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

#include <QUrl>

#include <optional>

namespace ferrolin {

class ZRLoginEmailConfirmationViewController : public ui::ViewController {
    Q_OBJECT
public:
    ZRLoginEmailConfirmationViewController(const QUrl& confirmationURL, Program program,
                                           std::shared_ptr<ApplicationRouterProtocol> router);
    ~ZRLoginEmailConfirmationViewController() override;

    void viewDidLoad() override;
    void startConfirmation();

    /// The link's last path component, decoded on its own (DeeplinkDetector::lastPathComponent).
    const QString token;
    const std::shared_ptr<ApplicationRouterProtocol> applicationRouter;
    AuthenticationsAPI authenticationsAPI;
    const Program program;

private:
    void confirmed(const std::optional<ZRLoginSuccessResponse>& response,
                   const std::optional<ZRAPIError>& error);
    void stopObservingActivation();

    std::optional<foundation::NotificationCenter::ObserverToken> activationObserver_;
    bool started_ = false;
};

} // namespace ferrolin
