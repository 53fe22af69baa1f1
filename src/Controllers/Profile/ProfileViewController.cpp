/*
 * Builds the profile screen's views, arranges the sections by the flags of its view model and
 * shows what the controller delivers. The make functions create the controller, the screen and its
 * router link; viewDidLoad creates the views, and each appearance or pull to refresh starts a
 * load. Answers come back through the didLoad methods, which tolerate missing views. A new view
 * model only rearranges the sections, while their contents come separately. Taps go to the Actions
 * object, which uses the screen's controller, router and tracking.
 */
#include "Controllers/Profile/ProfileViewController.h"

#include "API/ProfileAPI.h"
#include "Controllers/ContentShortListActionsController.h"
#include "Controllers/Profile/ProfileScreenActions.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/V330.h"
#include "Extensions/ViewZR.h"
#include "Lib/FeedItemTrackingProperties.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ReactionModel.h"
#include "Views/ActivityShortListViewModel.h"
#include "Views/BookmarkShortListViewModel.h"
#include "Views/Carousel/FollowChannelCarouselViewModel.h"
#include "Views/Profile/PrivateProfileView.h"
#include "Views/Profile/ProfileNavigationBarView.h"
#include "Views/ScrollContentStackView.h"
#include "Views/ShortListLoadableSection.h"
#include "Views/ZRRefreshControl.h"
#include "Views/ZRStatusAlertController.h"
#include "Views/ZRStatusBarAlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StackView.h"

namespace ferrolin {
namespace {

// No rows at all (nullopt) stands for a list still loading, which differs from an empty list of
// rows, the result of a page without content. The activity and carousel helpers below make the
// same distinction.
std::shared_ptr<const ShortListViewModel> loadingBookmarks(bool isPersonal) {
    return std::make_shared<BookmarkShortListViewModel>(std::nullopt, isPersonal);
}

std::shared_ptr<const ShortListViewModel> loadingActivities(bool isPersonal) {
    return std::make_shared<ActivityShortListViewModel>(std::nullopt, isPersonal);
}

std::shared_ptr<const FollowingCarouselViewModel> loadingCarousel(bool isPersonal) {
    return std::make_shared<FollowingCarouselViewModel>(
        std::make_shared<FollowChannelCarouselViewModel>(std::nullopt, nullptr), isPersonal);
}

// The services are taken once, when the controller is made. A router set later changes navigation
// and the opening of items, but not where the data comes from.
ProfileController::Services controllerServices(const ApplicationRouterProtocol* router) {
    const ScreenClients clients = ApplicationRouterProtocol::screenServicesOf(router).clients;
    return {clients.profiles, clients.feeds, clients.channels, ZRAnalytics::shared()};
}

std::shared_ptr<ProfileViewController>
screenWith(std::optional<qint64> userId, std::shared_ptr<ProfileViewModel> viewModel,
           const std::shared_ptr<ApplicationRouterProtocol>& router) {
    auto screen = std::make_shared<ProfileViewController>(
        std::make_unique<ProfileController>(userId, controllerServices(router.get()),
                                            SessionCache::sharedInstance()),
        std::move(viewModel));
    // The constructor takes no router, so it has to be set here: without it navigation requests
    // are dropped and there is no handler to open list items.
    screen->setApplicationRouter(router);
    return screen;
}

/// A loaded section gets its model (and leaves its loading state by itself); a failed one
/// fades its placeholder and the error shows as a toast.
template <class Section, class Model>
void show(Section* section, std::shared_ptr<const Model> model,
          const std::optional<ZRAPIError>& error) {
    // Answers that come while the screen's views are being taken down show nowhere.
    if (!section)
        return;
    // A model wins over an error: when both are given, the section is filled and no toast appears.
    if (model) {
        section->setViewModel(std::move(model));
        return;
    }
    section->hideLoadingState();
    ZRStatusAlertController::shared().showError(error);
}

} // namespace

// No views exist yet at this point. An answer that arrives before viewDidLoad finds null sections
// and is dropped by show().
ProfileViewController::ProfileViewController(std::unique_ptr<ProfileController> controller,
                                             std::shared_ptr<ProfileViewModel> viewModel)
    : controller_(std::move(controller)), viewModel_(std::move(viewModel)),
      actions_(std::make_shared<Actions>(*this)) {
    controller_->setView(this);
}

ProfileViewController::~ProfileViewController() {
    // Done first, so the controller cannot call into a screen that is being taken apart; the
    // controller itself lives until the members are destroyed.
    controller_->setView(nullptr);
    // Sections the stack does not show belong to the screen alone.
    for (ui::View* section : std::initializer_list<ui::View*>{
             bookmarkShortListView_.data(), followingCarouselView_.data(),
             activityShortListView_.data(), privateProfileView_.data(),
             navigationBarView_.data()}) {
        // updateSections leaves a section without a superview when its flag is off, and nothing
        // else would delete it. The others are left to the view tree, since deleting them here as
        // well would interfere with their parent.
        if (section && !section->superview())
            delete section;
    }
    // The key window holds the banner while it shows.
    if (editedBanner_ && !editedBanner_->superview())
        delete editedBanner_;
}

std::shared_ptr<ProfileViewController>
ProfileViewController::make(const std::shared_ptr<ApplicationRouterProtocol>& router) {
    // No id means the signed-in member, whom the controller can look up later, so this also works
    // before the session holds a profile.
    return screenWith(std::nullopt, ProfileViewModel::make(true), router);
}

std::shared_ptr<ProfileViewController>
ProfileViewController::make(const ReactionModel& reaction,
                            const std::shared_ptr<ApplicationRouterProtocol>& router) {
    // The reaction and the session supply the first view model, so the screen has something to
    // arrange before the profile is loaded.
    return screenWith(reaction.userId,
                      ProfileViewModel::make(reaction, SessionCache::sharedInstance()), router);
}

std::shared_ptr<ProfileViewController>
ProfileViewController::make(qint64 userId,
                            const std::shared_ptr<ApplicationRouterProtocol>& router) {
    return screenWith(userId, ProfileViewModel::make(false), router);
}

ZRRefreshControl* ProfileViewController::refreshControl() const {
    return refreshControl_;
}

ui::ScrollView* ProfileViewController::scrollView() const {
    return scrollView_;
}

ui::StackView* ProfileViewController::stackView() const {
    return stackView_;
}

UserInformationView* ProfileViewController::userInformationView() const {
    return userInformationView_;
}

ProfileNavigationBarView* ProfileViewController::navigationBarView() const {
    return navigationBarView_;
}

ShortListView* ProfileViewController::bookmarkShortListView() const {
    return bookmarkShortListView_;
}

FollowingCarouselView* ProfileViewController::followingCarouselView() const {
    return followingCarouselView_;
}

ShortListView* ProfileViewController::activityShortListView() const {
    return activityShortListView_;
}

PrivateProfileView* ProfileViewController::privateProfileView() const {
    return privateProfileView_;
}

void ProfileViewController::setApplicationRouter(
    std::shared_ptr<ApplicationRouterProtocol> router) {
    // The router is stored before the handler is made, because the handler is built from the
    // member. Each new router gets a new handler, so items are not opened through the old one.
    applicationRouter_ = std::move(router);
    setupCardHandler();
}

void ProfileViewController::setupCardHandler() {
    if (!applicationRouter_)
        return;
    cardHandler_ = std::make_unique<ContentShortListActionsController>(applicationRouter_);
    // The handler needs its own properties object: the Actions object writes the place an item was
    // opened from into it just before opening.
    cardHandler_->toolBarActionsController()->trackingProperties =
        std::make_shared<FeedItemTrackingProperties>();
}

// Before the views exist the model is only stored, and setupViews reads it later. Afterwards only
// the choice of sections changes here; the header gets its model through didLoadProfile.
void ProfileViewController::setViewModel(std::shared_ptr<ProfileViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
    if (stackView_)
        updateSections();
}

void ProfileViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    navigationItem().setBackButtonTitle(V330::profileBackButtonTitle());
    view()->setBackgroundColor(ColorPalette::feedSpacer);
    // Views come before constraints, since the constraints refer to the views and can only join
    // views within one tree.
    setupViews();
    setupConstraints();
}

void ProfileViewController::setupViews() {
    const bool isPersonal = viewModel_->isPersonal();
    statusBarBackgroundView_ = new ui::View();
    statusBarBackgroundView_->setBackgroundColor(ProfileNavigationBarView::barColor);
    scrollView_ = new ui::ScrollView();
    scrollView_->setAlwaysBounceVertical(true);
    stackView_ = new ScrollContentStackView();
    userInformationView_ =
        new UserInformationView(viewModel_->defaultUserInformationViewModel(), actions_);
    // All sections are created whatever the flags say, because a later view model may turn on one
    // that is hidden now.
    bookmarkShortListView_ = ShortListView::make(loadingBookmarks(isPersonal), actions_);
    followingCarouselView_ = FollowingCarouselView::make(loadingCarousel(isPersonal), actions_);
    activityShortListView_ = ShortListView::make(loadingActivities(isPersonal), actions_);
    privateProfileView_ = ViewZR::loadNib<PrivateProfileView>();

    view()->addSubview(statusBarBackgroundView_);
    view()->addSubview(scrollView_);
    scrollView_->addSubview(stackView_);
    // Added before the sections, so the header stays on top: updateSections takes out and appends
    // only the sections.
    stackView_->addArrangedSubview(userInformationView_);
    updateSections();
    // The bar is made only on request, so navigationBarView_ can stay null and later code has to
    // check it.
    if (viewModel_->displayNavigationBar) {
        navigationBarView_ = new ProfileNavigationBarView(viewModel_->title, actions_);
        view()->addSubview(navigationBarView_);
    }
    // The action is bound to the screen, so a pull that is reported after the screen has gone does
    // nothing.
    refreshControl_ = new ZRRefreshControl(boundTo(this, [this] { refresh(); }));
    refreshControl_->setAttributedTitle(ui::AttributedString());
    refreshControl_->setTintColor(ui::Color::whiteColor());
    scrollView_->addSubview(refreshControl_);
}

// Takes each section out and appends the wanted ones again, in the order of this table. Merely
// adding what is missing would break that order: if activity is showing and channels are turned
// on, channels would land below it.
void ProfileViewController::updateSections() {
    const std::pair<ui::View*, bool> sections[] = {
        {bookmarkShortListView_.data(), viewModel_->displayBookmarks},
        {followingCarouselView_.data(), viewModel_->displayChannels},
        {activityShortListView_.data(), viewModel_->displayActivities},
        {privateProfileView_.data(), viewModel_->displayPrivateProfile},
    };
    for (const auto& [section, displayed] : sections) {
        if (!section)
            continue;
        // Removed from the arrangement and from its superview, so that a hidden section has none;
        // the destructor relies on this to find the sections it must delete.
        if (section->superview()) {
            stackView_->removeArrangedSubview(section);
            section->removeFromSuperview();
        }
        if (displayed)
            stackView_->addArrangedSubview(section);
    }
}

void ProfileViewController::setupConstraints() {
    ui::View* root = view();
    // Used twice: as the gap between the status bar area and the scroll view, and as the height of
    // the bar that fills it. With 44, say, the content starts 44 below the status bar area. The
    // gap is applied even when no bar is made, so height and display flag have to agree.
    const double barHeight = viewModel_->navigationBarHeight;
    ui::LayoutConstraint::activate({
        statusBarBackgroundView_->leftAnchor().constraintEqualTo(root->leftAnchor()),
        statusBarBackgroundView_->topAnchor().constraintEqualTo(root->topAnchor()),
        statusBarBackgroundView_->rightAnchor().constraintEqualTo(root->rightAnchor()),
        statusBarBackgroundView_->heightAnchor().constraintEqualTo(
            topLayoutGuide()->heightAnchor()),
        scrollView_->topAnchor().constraintEqualTo(statusBarBackgroundView_->bottomAnchor(),
                                                   barHeight),
        scrollView_->leftAnchor().constraintEqualTo(root->leftAnchor()),
        scrollView_->rightAnchor().constraintEqualTo(root->rightAnchor()),
        scrollView_->bottomAnchor().constraintEqualTo(bottomLayoutGuide()->topAnchor()),
        stackView_->leftAnchor().constraintEqualTo(scrollView_->leftAnchor()),
        stackView_->topAnchor().constraintEqualTo(scrollView_->topAnchor()),
        stackView_->widthAnchor().constraintEqualTo(scrollView_->widthAnchor()),
    });
    // Kept apart from the list above because the bar may not exist.
    if (navigationBarView_)
        ui::LayoutConstraint::activate({
            navigationBarView_->topAnchor().constraintEqualTo(
                statusBarBackgroundView_->bottomAnchor()),
            navigationBarView_->leftAnchor().constraintEqualTo(root->leftAnchor()),
            navigationBarView_->rightAnchor().constraintEqualTo(root->rightAnchor()),
            navigationBarView_->heightAnchor().constraintEqualToConstant(barHeight),
        });
}

void ProfileViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Without a signed-in profile nothing is loaded and the navigation bar is left alone; the next
    // appearance tries again.
    if (!SessionCache::sharedInstance().profile())
        return;
    // Runs on each appearance, also on coming back from a pushed screen. The sections are not
    // reset first, so their present contents stay visible until the answers arrive.
    controller_->loadData();
    if (ui::NavigationController* navigation = navigationController()) {
        // Only the first appearance records the state. By a later one this screen has already
        // hidden the bar, and recording that would make the back button restore the wrong state.
        if (!navigationBarWasHidden_)
            navigationBarWasHidden_ = navigation->isNavigationBarHidden();
        if (!navigation->isNavigationBarHidden())
            navigation->setNavigationBarHidden(true, animated);
    }
}

void ProfileViewController::didLoadProfile(std::shared_ptr<const UserInformationViewModel> model,
                                           const std::optional<ZRAPIError>& error) {
    // Read before the model is moved into show(), because the pointer is empty after that.
    const bool failed = !model;
    show(userInformationView_.data(), std::move(model), error);
    // Another member's channels and activity are asked for only once the profile is in:
    // without it they never come, and their placeholders stop with the header's.
    if (!failed || viewModel_->isPersonal())
        return;
    // Bookmarks are left out, as they are not requested for another member.
    for (ShortListLoadableSection* section : std::initializer_list<ShortListLoadableSection*>{
             followingCarouselView_.data(), activityShortListView_.data()})
        if (section)
            section->hideLoadingState();
}

void ProfileViewController::didLoadBookmarks(std::shared_ptr<const ShortListViewModel> model,
                                             const std::optional<ZRAPIError>& error) {
    show(bookmarkShortListView_.data(), std::move(model), error);
}

void ProfileViewController::didLoadFollowingChannels(
    std::shared_ptr<const FollowingCarouselViewModel> model,
    const std::optional<ZRAPIError>& error) {
    show(followingCarouselView_.data(), std::move(model), error);
}

void ProfileViewController::didLoadActivities(std::shared_ptr<const ShortListViewModel> model,
                                              const std::optional<ZRAPIError>& error) {
    show(activityShortListView_.data(), std::move(model), error);
}

void ProfileViewController::didUpdateFollowing(std::optional<bool> following,
                                               const std::shared_ptr<ZRFeedCallToActionItem>& item,
                                               const std::optional<ZRAPIError>& error) {
    // The button is reset after success and failure alike, since either way the request it was
    // waiting for is over.
    if (followingCarouselView_)
        followingCarouselView_->resetFollowButton(item);
    // Tests whether there is a value, not what it is: an accepted unfollow carries false and must
    // not raise an error toast.
    if (!following)
        ZRStatusAlertController::shared().showError(error);
}

// Puts the placeholders back by giving the sections loading models. It does nothing until the
// views have been created.
void ProfileViewController::resetToLoadingState() {
    if (!userInformationView_ || !followingCarouselView_ || !activityShortListView_ ||
        !bookmarkShortListView_)
        return;
    const bool isPersonal = viewModel_->isPersonal();
    userInformationView_->setViewModel(viewModel_->defaultUserInformationViewModel());
    followingCarouselView_->setViewModel(loadingCarousel(isPersonal));
    activityShortListView_->setViewModel(loadingActivities(isPersonal));
    // A hidden bookmarks list is not put back into its loading state, as no one would see it.
    if (viewModel_->displayBookmarks)
        bookmarkShortListView_->setViewModel(loadingBookmarks(isPersonal));
}

// The reset comes before the load, so that an answer cannot be overwritten by a placeholder.
void ProfileViewController::refresh() {
    resetToLoadingState();
    controller_->loadData();
    // The spinner stops at once instead of waiting for the answers; from here on the sections'
    // placeholders show the progress.
    if (refreshControl_)
        refreshControl_->endRefreshing();
}

void ProfileViewController::didSelectTab() {
    track(Event(Event::Kind::tabSelected));
    // The top position lies above zero by the inset: with a top inset of 20 the offset is -20.
    // Scrolling to 0 would leave the content tucked under the inset.
    if (scrollView_)
        scrollView_->setContentOffset(QPointF(0, -scrollView_->contentInset().top), true);
}

void ProfileViewController::profileEditDidSave(const ProfileModel& profile,
                                               ProfileEditViewController&) {
    // Comes first, so the stored profile and the session are up to date before anything is shown.
    // The header is then filled from the saved profile without another request.
    controller_->profileWasSaved(profile);
    if (userInformationView_)
        userInformationView_->setViewModel(
            std::make_shared<UserInformationViewModel>(&profile, true, false, false));
    // Created at the first save and reused after that, so a second save shows the same banner
    // again and does not stack a new one.
    if (!editedBanner_)
        editedBanner_ = new ZRStatusBarAlertView(viewModel_->profileEditedAlert,
                                                 ui::Font::system(12, ui::Font::Weight::Medium),
                                                 ColorPalette::successGreen, nullptr, 20);
    editedBanner_->show(0.4, 2.0);
    track(Event(Event::Kind::editSave));
}

// Here the failure is only tracked; this screen shows no message and keeps its profile as it was.
void ProfileViewController::profileEditDidFail(const ProfileModel&,
                                               const std::optional<ZRAPIError>& error,
                                               ProfileEditViewController&) {
    track(Event::editError(error));
}

void ProfileViewController::profileEditDidCancel(ProfileEditViewController&) {
    track(Event(Event::Kind::editCancel));
}

// Before the controller has settled the member, events carry no id and count as not personal. The
// Actions object calls this directly for follow events, which are sent later than the tap.
QJsonObject ProfileViewController::trackingProperties(const ProfileAnalyticsEvent& event) const {
    return event.properties(controller_->userId(), controller_->isPersonal());
}

void ProfileViewController::track(const ProfileAnalyticsEvent& event) const {
    ZRAnalytics::shared()->track(event.name(), trackingProperties(event));
}

} // namespace ferrolin
