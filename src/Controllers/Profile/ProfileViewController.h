// The profile screen: the member's own profile (the root of the profile tab) or another
// member's (pushed by the router, with its own bar and back button). Top to bottom in one
// scrolling stack: the header, the recent bookmarks (own profile only), the followed channels,
// the recent activity, and the notice of a private profile; which of them show follows the
// view model, and another member's loaded profile replaces it.
//
// The screen owns no data: on every appearance (with a signed-in profile) and on a pull to
// refresh its controller loads everything again and hands back one model per section; a
// section that fails fades its placeholder and shows the error as a toast. Taps route through
// the router it is given; without one they go nowhere, but their events are still sent.
#pragma once

#include "Controllers/Profile/ProfileAnalyticsEvent.h"
#include "Controllers/Profile/ProfileController.h"
#include "Controllers/Profile/ProfileView.h"
#include "Controllers/Profile/ProfileViewModel.h"
#include "Controllers/ProfileEdit/ProfileEditViewController.h"
#include "Controllers/TabBarController/TabContentProtocol.h"
#include "Controllers/TabBarController/TabContentViewController.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ui {
class ScrollView;
class StackView;
class View;
} // namespace ui

namespace ferrolin {

class ContentShortListActionsController;
class FollowingCarouselView;
class PrivateProfileView;
class ProfileNavigationBarView;
class ReactionModel;
class ShortListView;
class UserInformationView;
class ZRRefreshControl;
class ZRStatusBarAlertView;

class ProfileViewController : public ui::ViewController,
                              public ProfileView,
                              public TabContentViewController,
                              public TabContentProtocol,
                              public ProfileEditViewControllerDelegate {
    Q_OBJECT
public:
    using AnalyticsEvent = ProfileAnalyticsEvent;
    using Event = ProfileAnalyticsEvent;
    using Location = ProfileAnalyticsEvent::Location;

    ProfileViewController(std::unique_ptr<ProfileController> controller,
                          std::shared_ptr<ProfileViewModel> viewModel);
    ~ProfileViewController() override;

    /// The signed-in member's own profile, with the clients `router` offers.
    static std::shared_ptr<ProfileViewController>
    make(const std::shared_ptr<ApplicationRouterProtocol>& router);
    /// Another member's profile, from a likes list.
    static std::shared_ptr<ProfileViewController>
    make(const ReactionModel& reaction, const std::shared_ptr<ApplicationRouterProtocol>& router);
    /// Another member's profile, by id.
    static std::shared_ptr<ProfileViewController>
    make(qint64 userId, const std::shared_ptr<ApplicationRouterProtocol>& router);

    ProfileController& controller() const { return *controller_; }
    const std::shared_ptr<ProfileViewModel>& viewModel() const { return viewModel_; }
    /// Shows or hides the sections for the new model.
    void setViewModel(std::shared_ptr<ProfileViewModel> viewModel) override;

    std::shared_ptr<ApplicationRouterProtocol> applicationRouter() const override {
        return applicationRouter_;
    }
    /// Also installs a new card handler.
    void setApplicationRouter(std::shared_ptr<ApplicationRouterProtocol> router) override;
    ContentShortListActionsController* cardHandler() const { return cardHandler_.get(); }
    const std::optional<bool>& navigationBarWasHidden() const { return navigationBarWasHidden_; }

    ui::ScrollView* scrollView() const;
    ui::StackView* stackView() const;
    ZRRefreshControl* refreshControl() const;
    ProfileNavigationBarView* navigationBarView() const;
    UserInformationView* userInformationView() const;
    ShortListView* bookmarkShortListView() const;
    FollowingCarouselView* followingCarouselView() const;
    ShortListView* activityShortListView() const;
    PrivateProfileView* privateProfileView() const;

    ui::StatusBarStyle preferredStatusBarStyle() const override {
        return ui::StatusBarStyle::LightContent;
    }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didSelectTab() override;

    void didLoadProfile(std::shared_ptr<const UserInformationViewModel> model,
                        const std::optional<ZRAPIError>& error) override;
    void didLoadBookmarks(std::shared_ptr<const ShortListViewModel> model,
                          const std::optional<ZRAPIError>& error) override;
    void didLoadFollowingChannels(std::shared_ptr<const FollowingCarouselViewModel> model,
                                  const std::optional<ZRAPIError>& error) override;
    void didUpdateFollowing(std::optional<bool> following,
                            const std::shared_ptr<ZRFeedCallToActionItem>& item,
                            const std::optional<ZRAPIError>& error) override;
    void didLoadActivities(std::shared_ptr<const ShortListViewModel> model,
                           const std::optional<ZRAPIError>& error) override;

    /// Every section back to its loading state.
    void resetToLoadingState();
    /// Pull to refresh: loading states, a new load, and the indicator stops at once.
    void refresh();

    /// What the edit screen reports. A saved profile replaces the header's and the session's.
    void profileEditDidSave(const ProfileModel& profile,
                            ProfileEditViewController& screen) override;
    void profileEditDidFail(const ProfileModel& profile, const std::optional<ZRAPIError>& error,
                            ProfileEditViewController& screen) override;
    void profileEditDidCancel(ProfileEditViewController& screen) override;

    QJsonObject trackingProperties(const ProfileAnalyticsEvent& event) const;

private:
    class Actions;
    friend class Actions;

    void setupCardHandler();
    void setupViews();
    void setupConstraints();
    void updateSections();
    void track(const ProfileAnalyticsEvent& event) const;

    std::unique_ptr<ProfileController> controller_;
    std::shared_ptr<ProfileViewModel> viewModel_;
    std::unique_ptr<ContentShortListActionsController> cardHandler_;
    std::optional<bool> navigationBarWasHidden_;
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter_;
    /// The delegate of the header, the sections and the bar (they hold it weakly).
    std::shared_ptr<Actions> actions_;
    QPointer<ZRRefreshControl> refreshControl_;
    QPointer<ui::View> statusBarBackgroundView_;
    QPointer<ProfileNavigationBarView> navigationBarView_;
    QPointer<ui::ScrollView> scrollView_;
    QPointer<ui::StackView> stackView_;
    QPointer<UserInformationView> userInformationView_;
    QPointer<ShortListView> bookmarkShortListView_;
    QPointer<FollowingCarouselView> followingCarouselView_;
    QPointer<ShortListView> activityShortListView_;
    QPointer<PrivateProfileView> privateProfileView_;
    QPointer<ZRStatusBarAlertView> editedBanner_;
};

} // namespace ferrolin
