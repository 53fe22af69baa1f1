// The organisation menu that slides in from the left over the home tab: the program's header
// image and name, and the rows settings, send feedback, switch communities (only in a
// multi-tenant app) and invite a colleague. Every row goes through the router; three of them
// are reported to analytics with the menu's location.
#pragma once

#include "Lib/Trackable.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "platform/ui/ViewController.h"
#include "platform/webimage/ImageOperation.h"

#include <QPointer>

#include <memory>

namespace ferrolin {

class SideMenuAnalyticsEvent : public TrackableEvent {
public:
    enum Case { inviteTap, settingsTap, feedbackTap };
    SideMenuAnalyticsEvent(Case value) : value_(value) {}
    QString name() const override;
    Case value() const { return value_; }

private:
    Case value_;
};

class SideMenuViewController : public ui::ViewController, public Trackable<SideMenuAnalyticsEvent> {
    Q_OBJECT
public:
    using AnalyticsEvent = SideMenuAnalyticsEvent;
    struct Constants {
        static constexpr const char* location = "organization_menu";
        /// Height of the header image, in points.
        static constexpr double headerHeight = 160;
        static constexpr double rowHeight = 52;
        static constexpr double margin = 20;
    };

    SideMenuViewController();

    const std::shared_ptr<ApplicationRouterProtocol>& applicationRouter() const {
        return applicationRouter_;
    }
    void setApplicationRouter(std::shared_ptr<ApplicationRouterProtocol> router) {
        applicationRouter_ = std::move(router);
    }

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::ImageView* iconImageView() const { return iconImageView_; }
    ui::StackView* menuStackView() const { return menuStackView_; }
    ui::Button* settingsButton() const { return settingsButton_; }
    ui::Button* sendFeedbackButton() const { return sendFeedbackButton_; }
    ui::Button* switchTeamButton() const { return switchTeamButton_; }
    ui::View* switchTeamSuperview() const { return switchTeamSuperview_; }
    ui::View* inviteView() const { return inviteView_; }
    ui::Label* inviteLabel() const { return inviteLabel_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    QJsonObject trackingProperties(const AnalyticsEvent& event) const override;

    void settingsButtonTapped();
    void sendFeedbackButtonTapped();
    void switchTeamButtonTapped();
    void inviteTapped();

private:
    void setupIcon();
    void setupTexts();
    void configureSwitchTeamVisibility();
    void navigateAndTrack(ApplicationRouterDestination destination, const AnalyticsEvent& event);
    static ui::Button* makeRowButton();

    QPointer<ui::Label> titleLabel_;
    QPointer<ui::ImageView> iconImageView_;
    QPointer<ui::StackView> menuStackView_;
    QPointer<ui::Button> settingsButton_;
    QPointer<ui::Button> sendFeedbackButton_;
    QPointer<ui::Button> switchTeamButton_;
    QPointer<ui::View> switchTeamSuperview_;
    QPointer<ui::View> inviteView_;
    QPointer<ui::Label> inviteLabel_;
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter_;
    std::shared_ptr<webimage::ImageOperation> headerLoad_;
};

} // namespace ferrolin
