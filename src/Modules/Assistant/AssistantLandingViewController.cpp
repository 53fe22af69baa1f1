/*
 * Drives a scrolling page that places as many notification cards as fit in one screenful and
 * switches between them and an empty state. viewDidAppear starts a load through the presenter;
 * didLoadNotifications takes the answer and picks cards, empty state or error; showNotifications
 * measures the cards and lets fit decide how many stand. Taps, swipes and clear-all go back to the
 * presenter, while links and further screens go through the module controller. shown_ keeps the
 * last cards placed, so a refused clear-all can restore them.
 */
#include "Modules/Assistant/AssistantLandingViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/StringZR.h"
#include "Extensions/V363.h"
#include "Extensions/ViewZR.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/AssistantSearchResult.h"
#include "Models/BrandedImage.h"
#include "Views/BouncyImageView.h"
#include "Views/CountBadgeText.h"
#include "Views/GradientView.h"
#include "Views/ZRRefreshControl.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StackView.h"

#include <QJsonObject>

namespace ferrolin {

namespace {

/// The page's parts, top to bottom: the title, the cards (or the empty state) to the end of
/// the first screenful less the arrow's room, then the quick-access card.
constexpr double landingTitleTop = 40;
constexpr double landingTitleHeight = 36;
// The band from the end of the cards to the bottom of the page. The arrow, 24 high, starts 14 into
// it and ends at 38, two points before the quick-access stack, which begins 20 above the bottom.
constexpr double landingArrowRoom = 60;
constexpr double landingSideMargin = 16;
constexpr double landingStackSpacing = 10;
/// Where the cards start, under the title.
constexpr double notificationsStackTop = landingTitleTop + landingTitleHeight +
                                         AssistantLandingViewController::Constants::stackTopMargin;

} // namespace

// Walks the cards in order and counts one in if moreRowBudget is still free after its height and
// the spacing. With heights 100, 100, 100, a budget of 300, spacing 10 and a total of 5, the first
// two leave 190 and 80, the third does not fit, and the result is 2 rows and a moreCount of 3. No
// heights give no rows and no moreCount.
AssistantLandingViewController::Fit
AssistantLandingViewController::fit(const std::vector<double>& heights, double budget,
                                    double spacing, std::optional<qint64> total) {
    Fit result;
    // Counts down from the service's total, so moreCount also covers notifications the answer held
    // no card for.
    qint64 remaining = total.value_or(qint64(heights.size()));
    for (size_t index = 0; index < heights.size(); ++index) {
        const double left = budget - heights[index];
        // The last card needs no gap after it, so left keeps the room before the spacing is taken
        // off. With 105 free, a last card of 100 leaves 5 and is placed, though 5 - 10 - 40 is
        // below zero.
        budget = left - spacing;
        if (budget - Constants::moreRowBudget >= 0) {
            ++result.rows;
            --remaining;
            continue;
        }
        // The last card may take the room kept for the more row, since no row follows it.
        if (left >= 0 && index + 1 == heights.size())
            ++result.rows;
        else
            result.moreCount = remaining;
        // Placing ends here even if a lower card further down would fit, so the cards shown are an
        // unbroken run from the start of the list.
        break;
    }
    return result;
}

AssistantLandingViewController::AssistantLandingViewController(
    std::shared_ptr<AssistantModuleController> moduleController,
    std::unique_ptr<AssistantLandingController> landingController)
    : moduleController_(std::move(moduleController)),
      landingController_(std::move(landingController)) {}

// Builds the view tree only: the frames follow in viewDidLayoutSubviews, the texts, images and
// delegates in viewDidLoad.
void AssistantLandingViewController::loadView() {
    ui::ViewController::loadView();
    backgroundImageView_ = new ui::ImageView();
    backgroundImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    backgroundImageView_->setClipsToBounds(true);
    gradientOverlayView_ = new GradientView();
    scrollView_ = new ui::ScrollView();
    scrollView_->setAlwaysBounceVertical(true);
    assistantTitleLabel_ = new ui::Label();
    stackView_ = new ui::StackView();
    stackView_->setAxis(ui::LayoutAxis::Vertical);
    notificationsContainerView_ = new ui::View();
    notificationsStackView_ = new ui::StackView();
    notificationsStackView_->setAxis(ui::LayoutAxis::Vertical);
    notificationsStackView_->setSpacing(landingStackSpacing);
    notificationsStackView_->setAlignment(ui::StackView::Alignment::Fill);
    emptyStateContainerView_ = new ui::View();
    loadingSpinner_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::WhiteLarge);
    moreContentImageView_ = new BouncyImageView(ui::Image::named(u"arrow-right"_qs));
    // A quarter turn makes the right-pointing arrow point down, towards the quick-access card.
    moreContentImageView_->setTransform(QTransform().rotate(90));
    for (ui::View* view :
         {static_cast<ui::View*>(backgroundImageView_),
          static_cast<ui::View*>(gradientOverlayView_), static_cast<ui::View*>(scrollView_)})
        this->view()->addSubview(view);
    // The title is a sibling of the notifications container, not its child, so it stays when
    // hideNotifications hides the container.
    for (ui::View* view :
         {static_cast<ui::View*>(notificationsContainerView_), emptyStateContainerView_.data(),
          static_cast<ui::View*>(assistantTitleLabel_), static_cast<ui::View*>(stackView_),
          static_cast<ui::View*>(loadingSpinner_), static_cast<ui::View*>(moreContentImageView_)})
        scrollView_->addSubview(view);
    notificationsContainerView_->addSubview(notificationsStackView_);
    // The rows stand from the top of the container down, as high as they are: the stack is as
    // high as its rows.
    notificationsStackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The stack starts 40 + 36 + 14 = 90 below the container's top and is 32 narrower than the
    // page; showNotifications reads that width to measure the cards.
    ui::LayoutConstraint::activate({
        notificationsStackView_->topAnchor().constraintEqualTo(
            notificationsContainerView_->topAnchor(), notificationsStackTop),
        notificationsStackView_->leftAnchor().constraintEqualTo(
            notificationsContainerView_->leftAnchor(), landingSideMargin),
        notificationsStackView_->rightAnchor().constraintEqualTo(
            notificationsContainerView_->rightAnchor(), -landingSideMargin),
    });
}

// Derives every frame from the page's bounds, so it can run any number of times. On a page of 375
// by 667 the container ends at 607, the arrow stands from 621 to 645 and the quick-access stack
// begins at 647, its top edge showing before any scrolling.
void AssistantLandingViewController::viewDidLayoutSubviews() {
    ui::ViewController::viewDidLayoutSubviews();
    const QRectF bounds = view()->bounds();
    const double width = bounds.width();
    const double pageHeight = bounds.height();
    backgroundImageView_->setFrame(bounds);
    gradientOverlayView_->setFrame(bounds);
    scrollView_->setFrame(bounds);
    // The 110 keeps the title clear of the clear-all button, which is 100 wide and 15 from the
    // right edge: at a width of 375 the title ends at 249 and the button starts at 260.
    assistantTitleLabel_->setFrame(QRectF(landingSideMargin, landingTitleTop,
                                          width - 2 * landingSideMargin - 110, landingTitleHeight));
    // A page lower than the arrow's room would otherwise give the container a negative height.
    const double containerBottom = std::max(0.0, pageHeight - landingArrowRoom);
    // The container starts at the top of the page, not under the title, because its child, the
    // clear-all button, stands beside the title.
    notificationsContainerView_->setFrame(QRectF(0, 0, width, containerBottom));
    const double stackTop = notificationsStackTop;
    emptyStateContainerView_->setFrame(
        QRectF(0, stackTop, width, std::max(0.0, containerBottom - stackTop)));
    loadingSpinner_->setCenter(QPointF(width / 2, stackTop + 60));
    // The arrow rests under the cards; its bounce starts from there.
    if (bounds.size() != laidOutSize_) {
        // Layout passes can come while the arrow bounces, and setting its frame each time would
        // disturb the movement, so it is placed again only for a new size. laidOutSize_ starts as
        // an invalid QSizeF, so the first pass places it.
        laidOutSize_ = bounds.size();
        moreContentImageView_->stopBouncing();
        moreContentImageView_->setFrame(QRectF(width / 2 - 12, containerBottom + 14, 24, 24));
    }
    stackView_->setFrame(QRectF(0, pageHeight - 20, width, 150));
    // The extra 150 lets the page scroll up to the quick-access stack, which ends at pageHeight +
    // 130, with 20 points to spare below it.
    scrollView_->setContentSize(QSizeF(width, pageHeight + 150));
}

// Read from the frames, so it is right only after a layout pass. A page 667 high gives 607 - 76 -
// 14 = 517, the distance from notificationsStackTop to the container's end.
double AssistantLandingViewController::notificationsBudget() const {
    return notificationsContainerView_->frame().bottom() - assistantTitleLabel_->frame().bottom() -
           Constants::stackTopMargin;
}

// Reads the stored program and bootstrap once, so a later change to either does not reach the
// title, the empty state or the quick-access card. The view and delegates are handed out through
// shared_from_this, so a shared_ptr must already own this controller.
void AssistantLandingViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    landingController_->setView(self<AssistantLandingViewProtocol>());
    const SessionCache& session = SessionCache::sharedInstance();
    const bool blurred = session.program() && session.program()->hideProgramNameOnLogin;
    backgroundImageView_->setImage(
        loadBrandedImage(blurred ? BrandedImage::splashBlurred : BrandedImage::splash)
            .value_or(ui::Image()));
    const ui::Color secondary = ColorPalette::programSecondaryColor(
        session.program() ? session.program()->secondaryColor : std::nullopt);
    gradientOverlayView_->update({secondary.withAlpha(0.7), secondary.withAlpha(0.5)}, {0, 1});
    assistantTitleLabel_->setFont(ui::Font::boldSystem(30));
    assistantTitleLabel_->setTextColor(ui::Color::white(1, 0.5));
    const std::optional<AssistantBootstrapResponseCodable>& bootstrap =
        session.assistantBootstrap();
    // The title is stored percent-encoded; with no bootstrap, or when decoding gives nothing, the
    // label stays empty.
    assistantTitleLabel_->setText(
        bootstrap
            ? StringZR::removingPercentEncoding(bootstrap->landing.encodedTitle).value_or(QString())
            : QString());
    moreContentImageView_->setImage(
        moreContentImageView_->image().tinted(ui::Color::white(1, 0.3)));
    // Pulling calls loadLanding and not reload, so the large spinner does not start beside the
    // refresh control.
    refreshControl_ =
        new ZRRefreshControl(boundTo(this, [this] { landingController_->loadLanding(); }));
    refreshControl_->setTintColor(ui::Color::white(1));
    scrollView_->insertSubview(refreshControl_, 0);
    scrollView_->setDelegate(self<ui::ScrollViewDelegate>());
    setupEmptyView();
    setupQuickAccessView();
    setupClearAllButton();
}

// Fills the empty state once and leaves its container hidden, so the page does not claim to be
// empty before an answer has come.
void AssistantLandingViewController::setupEmptyView() {
    emptyView_ = ViewZR::loadNib<AssistantLandingEmptyView>();
    const auto& bootstrap = SessionCache::sharedInstance().assistantBootstrap();
    emptyView_->configure(AssistantLandingEmptyViewModel::fromLanding(
        bootstrap ? std::optional(bootstrap->landing) : std::nullopt));
    emptyView_->setDelegate(self<AssistantLandingEmptyViewDelegate>());
    emptyStateContainerView_->addSubview(emptyView_);
    ui::LayoutConstraint::activate({
        emptyView_->topAnchor().constraintEqualTo(emptyStateContainerView_->topAnchor()),
        emptyView_->leftAnchor().constraintEqualTo(emptyStateContainerView_->leftAnchor()),
        emptyView_->rightAnchor().constraintEqualTo(emptyStateContainerView_->rightAnchor()),
        emptyView_->bottomAnchor().constraintEqualTo(emptyStateContainerView_->bottomAnchor()),
    });
    emptyStateContainerView_->setHidden(true);
}

// With no bootstrap the stack stays empty and quickAccessView_ stays null, so callers of
// quickAccessView() must allow for null.
void AssistantLandingViewController::setupQuickAccessView() {
    const auto& bootstrap = SessionCache::sharedInstance().assistantBootstrap();
    if (!bootstrap)
        return;
    quickAccessView_ = ViewZR::loadNib<AssistantLandingQuickAccessView>();
    ViewZR::removeAllSubviews(*stackView_);
    AssistantLandingQuickAccessViewModel model;
    for (const ButtonCodable& button : bootstrap->quickAccess.buttons)
        model.buttons.push_back(AssistantLandingQuickAccessButton::fromButton(button));
    model.titleText = bootstrap->quickAccess.title().toUpper();
    model.descriptionText = bootstrap->quickAccess.description();
    model.imageUrl = bootstrap->quickAccess.iconURL;
    quickAccessView_->setDelegate(self<AssistantLandingQuickAccessViewDelegate>());
    stackView_->addArrangedSubview(quickAccessView_);
    quickAccessView_->configure(model);
}

// The button is a child of the notifications container, so hiding the container hides it too,
// whatever its own hidden flag says. Its top at 76 - 45 = 31 lets it end level with the title, at
// 76.
void AssistantLandingViewController::setupClearAllButton() {
    clearAllButton_ = ViewZR::loadNib<XToTextButton>();
    clearAllButton_->setHidden(true);
    clearAllButton_->configureWith(V363::assistantLandingClearButtonTitle());
    clearAllButton_->setDelegate(self<XtoTextButtonDelegate>());
    notificationsContainerView_->addSubview(clearAllButton_);
    ui::LayoutConstraint::activate({
        clearAllButton_->rightAnchor().constraintEqualTo(notificationsContainerView_->rightAnchor(),
                                                         -15),
        clearAllButton_->topAnchor().constraintEqualTo(notificationsContainerView_->topAnchor(),
                                                       landingTitleTop + landingTitleHeight - 45),
        clearAllButton_->heightAnchor().constraintEqualToConstant(45),
        clearAllButton_->widthAnchor().constraintEqualToConstant(100),
    });
}

// The button goes on each appearance because the load that viewDidAppear starts has yet to tell
// whether there is anything to clear; showNotifications brings it back.
void AssistantLandingViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController()) {
        navigation->navigationBar()->setTranslucent(true);
        navigation->setNavigationBarHidden(true, animated);
    }
    clearAllButton_->reset(false);
    clearAllButton_->setHidden(true);
}

// Loads on each appearance, so coming back from a pushed screen renews the cards and the badge.
void AssistantLandingViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    reload();
    track(u"AssistantTab:load"_qs);
    if (!Persister::shared().boolean(QString::fromLatin1(Constants::moreContentPersisterKey)))
        moreContentImageView_->startBouncing();
}

void AssistantLandingViewController::reload() {
    loadingSpinner_->startAnimating();
    landingController_->loadLanding();
}

// A model takes precedence over an error, and with neither only the indicators stop. On an error
// the badge keeps its last value.
void AssistantLandingViewController::didLoadNotifications(
    const std::optional<AssistantLandingNotificationsViewModel>& model,
    const std::optional<ZRAPIError>& error) {
    if (model) {
        if (model->notificationsRows.empty())
            showEmptyState();
        else
            showNotifications(*model);
        // The badge takes the service's total, which can be higher than the number of cards
        // placed.
        setBadge(model->totalRecords);
    } else if (error) {
        hideNotifications();
        ZRStatusAlertController::shared().showError(error);
    }
    // Each branch runs through here, and both indicators are stopped because the answer does not
    // tell whether reload or a pull started the load.
    loadingSpinner_->stopAnimating();
    refreshControl_->endRefreshing();
}

// An empty total removes the badge, as didTapTitle needs. With no navigation controller the page's
// own tab item is used.
void AssistantLandingViewController::setBadge(std::optional<qint64> total) {
    // The tab shows the item of the stack the page heads.
    ui::ViewController* holder = navigationController();
    ui::TabBarItem& item = holder ? holder->tabBarItem() : tabBarItem();
    item.setBadgeValue(total ? countBadgeText(*total) : std::nullopt);
}

// Leaves the empty state and shown_ alone: showEmptyState reveals the former itself, and
// didTapTitle needs the latter to rebuild the cards.
void AssistantLandingViewController::hideNotifications() {
    notificationsContainerView_->setHidden(true);
    ViewZR::removeAllSubviews(*notificationsStackView_);
}

void AssistantLandingViewController::showNotifications(
    const AssistantLandingNotificationsViewModel& model) {
    shown_ = model;
    // The card heights depend on the stack's width and the budget on the container's frame, so the
    // layout must be up to date before either is read.
    view()->layoutIfNeeded();
    notificationsContainerView_->setHidden(false);
    emptyStateContainerView_->setHidden(true);
    ViewZR::removeAllSubviews(*notificationsStackView_);
    const double width = notificationsStackView_->frame().width();
    std::vector<double> heights;
    for (const AssistantLandingRowViewModel& row : model.notificationsRows)
        heights.push_back(AssistantLandingNotificationRowView::height(row, width));
    const Fit placed =
        fit(heights, notificationsBudget(), notificationsStackView_->spacing(), model.totalRecords);
    std::vector<ui::View*> rows;
    for (size_t index = 0; index < placed.rows; ++index) {
        auto* row = ViewZR::loadNib<AssistantLandingNotificationRowView>();
        row->setDelegate(self<AssistantLandingNotificationRowViewDelegate>());
        row->configure(model.notificationsRows[index]);
        // Pins the row to the height fit counted with; a row of another height would make the
        // placing wrong.
        ui::LayoutConstraint::activate(
            {row->heightAnchor().constraintEqualToConstant(heights[index])});
        rows.push_back(row);
    }
    // If even the first card is too high, placed.rows is 0 and this row stands alone with the full
    // count.
    if (placed.moreCount) {
        auto* more = ViewZR::loadNib<AssistantLandingMoreNotificationsRowView>();
        more->setDelegate(self<AssistantLandingNotificationMoreRowViewDelegate>());
        more->configure(*placed.moreCount);
        rows.push_back(more);
        track(u"NotificationCard:seemore"_qs);
    }
    notificationsStackView_->addArrangedSubviews(rows);
    ui::AnimationOptions spring;
    spring.spring = true;
    spring.springDamping = 0.9;
    spring.springVelocity = 1.0;
    for (ui::View* row : notificationsStackView_->subviews()) {
        row->setAlpha(0);
        // Another answer can remove the rows before the block runs. The QPointer turns null if the
        // row was deleted, where a raw pointer would dangle.
        QPointer<ui::View> faded = row;
        ui::animate(1.0, 0, spring, [faded] {
            if (faded)
                faded->setAlpha(1);
        });
    }
    clearAllButton_->setHidden(false);
}

void AssistantLandingViewController::showEmptyState() {
    hideNotifications();
    clearAllButton_->reset(false);
    emptyStateContainerView_->setHidden(false);
}

void AssistantLandingViewController::didTapTitle() {
    // Cards and badge are copied before setBadge below wipes the badge, and the callback captures
    // them by value, so it restores what stood at the tap even if shown_ has changed since.
    const std::optional<AssistantLandingNotificationsViewModel> cleared = shown_;
    const std::optional<QString> badge =
        navigationController() ? navigationController()->tabBarItem().badgeValue() : std::nullopt;
    landingController_->clearAllNotifications(
        boundTo(this, [this, cleared, badge](const std::optional<ZRAPIError>& error) {
            if (!error)
                return;
            // The service kept the notifications: they and the badge come back.
            if (cleared)
                showNotifications(*cleared);
            // Asked for again instead of captured, since the page may have left its navigation
            // controller by the time the answer comes.
            if (ui::NavigationController* navigation = navigationController())
                navigation->tabBarItem().setBadgeValue(badge);
            ZRStatusAlertController::shared().showError(error);
        }));
    setBadge(std::nullopt);
    track(u"AssistantTab:clearall"_qs);
    showEmptyState();
}

// The first scroll event, however short, stops the arrow and stores the flag viewDidAppear checks,
// so later appearances do not start the bounce.
void AssistantLandingViewController::scrollViewDidScroll(ui::ScrollView*) {
    if (!moreContentImageView_)
        return;
    moreContentImageView_->stopBouncing();
    Persister::shared().setBool(true, QString::fromLatin1(Constants::moreContentPersisterKey));
}

// A card without a link does nothing at all, so the presenter is not told of the tap either.
// Otherwise no callback is passed, and a failure is not reported on this page.
void AssistantLandingViewController::notificationRowTapped(
    const AssistantLandingRowViewModel& row) {
    if (!row.endPoint)
        return;
    moduleController_->openDeeplink(row.endPoint);
    landingController_->notificationTapped(row, nullptr);
}

// After a success the page loads again, so cards that had no room can move up. On an error all the
// cards go, not just the swiped one, until a later load brings them back.
void AssistantLandingViewController::notificationRowSwipedAway(
    const std::optional<AssistantLandingRowViewModel>& row) {
    if (!row)
        return;
    landingController_->notificationTapped(
        *row, boundTo(this, [this](const std::optional<ZRAPIError>& error) {
            if (!error) {
                reload();
                return;
            }
            hideNotifications();
            ZRStatusAlertController::shared().showError(error);
        }));
}

// Passes no callback and leaves the cards and the badge as they are; the reload in viewDidAppear
// renews them when the member comes back.
void AssistantLandingViewController::moreNotificationsRowTapped() {
    moduleController_->showNotifications();
    landingController_->clearAllNotifications();
}

void AssistantLandingViewController::quickAccessButtonTapped(
    const AssistantLandingQuickAccessButton& button) {
    if (button.endpoint)
        moduleController_->openDeeplink(AssistantSearchResult::urlOf(button.endpoint));
}

// Tracks only buttons named "notifications" or "search", and only if they have an endpoint. The
// first sends its own location, the second keeps the default "assistant".
void AssistantLandingViewController::emptyViewButtonTapped(const ButtonCodable& button) {
    if (!button.endpoint)
        return;
    moduleController_->openDeeplink(AssistantSearchResult::urlOf(button.endpoint));
    if (button.name == u"notifications"_qs)
        track(u"NotificationTab:load"_qs, u"notifications"_qs);
    else if (button.name == u"search"_qs)
        track(u"SearchTab:load"_qs);
}

void AssistantLandingViewController::track(const QString& event, const QString& location) {
    ZRAnalytics::shared()->track(event, QJsonObject{{u"location"_qs, location}});
}

} // namespace ferrolin
