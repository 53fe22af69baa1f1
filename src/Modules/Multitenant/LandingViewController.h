// The first screen of a fresh install (and after the member signed out by their own action):
// three short statements and a button that stays disabled until the service has answered
// whether the app serves several programs. The answer is stored in the session; the button
// restarts the app at the root, which reads it. A failed question shows the bottom banner with
// Retry.
#pragma once

#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>

namespace ferrolin {

class BootstrapAPI;

class LandingViewController : public ui::ViewController {
    Q_OBJECT
public:
    /// Asks through `bootstrapAPI`.
    explicit LandingViewController(BootstrapAPI& bootstrapAPI);

    const std::shared_ptr<ApplicationRouterProtocol>& applicationRouter() const {
        return applicationRouter_;
    }
    void setApplicationRouter(std::shared_ptr<ApplicationRouterProtocol> router) {
        applicationRouter_ = std::move(router);
    }

    ui::Label* firstLabel() const { return firstLabel_; }
    ui::Label* secondLabel() const { return secondLabel_; }
    ui::Label* thirdLabel() const { return thirdLabel_; }
    ui::Button* actionButton() const { return actionButton_; }

    void loadView() override;
    void viewDidLoad() override;
    bool prefersStatusBarHidden() const override { return true; }

    void requestBootstrap();
    void setupView();
    void actionButtonTapped();

private:
    BootstrapAPI& bootstrapAPI_;
    QPointer<ui::Label> firstLabel_;
    QPointer<ui::Label> secondLabel_;
    QPointer<ui::Label> thirdLabel_;
    QPointer<ui::Button> actionButton_;
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter_;
};

} // namespace ferrolin
