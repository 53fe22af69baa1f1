/*
 * Builds the menu's views in code, fills them from the shared session and turns taps into router
 * destinations. loadView creates the views, viewDidLoad gives them text, image and actions, and
 * viewWillLayoutSubviews places the header and title by frame while the rows follow constraints.
 * The session's bootstrap model decides both where the header image comes from and whether the
 * switch row stays. Session data is read when the view loads, so a program that changes later does
 * not reach the title or header through this code.
 */
#include "Application/SideMenuViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/FontZR.h"
#include "Extensions/Localizable.h"
#include "Extensions/V282.h"
#include "Extensions/V340.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/BrandedImage.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/webimage/ImageManager.h"

namespace ferrolin {

// The strings are what analytics receives, and their letter case differs between events, so
// evening it out would rename the event in the reports.
QString SideMenuAnalyticsEvent::name() const {
    switch (value_) {
    case inviteTap:
        return u"invite:tap"_qs;
    case settingsTap:
        return u"Settings:tap"_qs;
    case feedbackTap:
        return u"Feedback:tap"_qs;
    }
    // Reached only when value_ holds a number outside the enum; such an event gets a null name.
    return QString();
}

SideMenuViewController::SideMenuViewController() = default;

ui::Button* SideMenuViewController::makeRowButton() {
    auto* button = new ui::Button();
    button->titleLabel()->setFont(FontZR::mediumZrFont(17));
    button->setTitleColor(ColorPalette::tabIconGray);
    return button;
}

// Creates every view that the later methods dereference without a check, so each of them relies on
// this having run. setView comes last, once the tree and its constraints are complete.
void SideMenuViewController::loadView() {
    auto* root = new ui::View(QRectF(QPointF(), ui::Screen::current().size));
    root->setBackgroundColor(ui::Color::white(1));

    iconImageView_ = new ui::ImageView();
    iconImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    iconImageView_->setClipsToBounds(true);
    iconImageView_->setBackgroundColor(ColorPalette::tabControllerNavigationBarBackgroundColor);
    root->addSubview(iconImageView_);

    titleLabel_ = new ui::Label();
    titleLabel_->setFont(FontZR::boldZrFont(20));
    titleLabel_->setNumberOfLines(2);
    root->addSubview(titleLabel_);

    settingsButton_ = makeRowButton();
    sendFeedbackButton_ = makeRowButton();
    switchTeamButton_ = makeRowButton();
    // The wrapper, not the button, is the arranged row, so configureSwitchTeamVisibility has one
    // view to take out of the stack.
    switchTeamSuperview_ = new ui::View();
    switchTeamSuperview_->addSubview(switchTeamButton_);
    inviteView_ = new ui::View();
    inviteLabel_ = new ui::Label();
    inviteLabel_->setFont(FontZR::mediumZrFont(17));
    inviteLabel_->setTextColor(ColorPalette::defaultButtonTitle);
    inviteLabel_->setTextAlignment(ui::TextAlignment::Center);
    inviteView_->addSubview(inviteLabel_);

    menuStackView_ = new ui::StackView(
        {settingsButton_, sendFeedbackButton_, switchTeamSuperview_, inviteView_});
    menuStackView_->setAxis(ui::LayoutAxis::Vertical);
    menuStackView_->setAlignment(ui::StackView::Alignment::Fill);
    root->addSubview(menuStackView_);
    // The stack is pinned at the sides and top but not at the bottom, so its height follows from
    // its rows. The trailing constant is negative because it is added to the root's right edge: on
    // a root 320 points wide the rows run from 20 to 300. The top lies at 160 + 70 = 230, below
    // the title.
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints{
        menuStackView_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), Constants::margin),
        menuStackView_->trailingAnchor().constraintEqualTo(root->trailingAnchor(),
                                                           -Constants::margin),
        menuStackView_->topAnchor().constraintEqualTo(root->topAnchor(),
                                                      Constants::headerHeight + 70),
    };
    // The switch button and the invite text fill their rows.
    for (const auto& [inner, row] :
         {std::pair<ui::View*, ui::View*>{switchTeamButton_, switchTeamSuperview_},
          std::pair<ui::View*, ui::View*>{inviteLabel_, inviteView_}}) {
        constraints.push_back(inner->leadingAnchor().constraintEqualTo(row->leadingAnchor()));
        constraints.push_back(inner->trailingAnchor().constraintEqualTo(row->trailingAnchor()));
        constraints.push_back(inner->topAnchor().constraintEqualTo(row->topAnchor()));
        constraints.push_back(inner->bottomAnchor().constraintEqualTo(row->bottomAnchor()));
    }
    // Each row is fixed at 52 points. Four rows take up 208 points and the three left without the
    // switch row 156, and the invite row then moves up into the gap.
    for (ui::View* row :
         {static_cast<ui::View*>(settingsButton_), static_cast<ui::View*>(sendFeedbackButton_),
          switchTeamSuperview_.data(), inviteView_.data()})
        constraints.push_back(row->heightAnchor().constraintEqualToConstant(Constants::rowHeight));
    ui::LayoutConstraint::activate(constraints);
    setView(root);
}

// These two views have no constraints, so their frames are worked out again from the current width
// on each layout pass. The title covers 176 to 216 points, which leaves 14 before the first row at
// 230; changing its height or the header's means checking the stack's top offset as well.
void SideMenuViewController::viewWillLayoutSubviews() {
    const double width = view()->bounds().width();
    iconImageView_->setFrame(QRectF(0, 0, width, Constants::headerHeight));
    titleLabel_->setFrame(
        QRectF(Constants::margin, Constants::headerHeight + 16, width - 2 * Constants::margin, 40));
}

void SideMenuViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // A missing program and a program without a name both give an empty title.
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    titleLabel_->setText(program && program->name ? *program->name : QString());
    setupIcon();
    setupTexts();
    // The invite row is a plain view with a label, without a button's touch events, so a tap
    // recognizer does the work of addAction.
    inviteView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer&) { inviteTapped(); })));
    settingsButton_->addAction(ui::ControlEvent::TouchUpInside,
                               boundTo(this, [this] { settingsButtonTapped(); }));
    sendFeedbackButton_->addAction(ui::ControlEvent::TouchUpInside,
                                   boundTo(this, [this] { sendFeedbackButtonTapped(); }));
    switchTeamButton_->addAction(ui::ControlEvent::TouchUpInside,
                                 boundTo(this, [this] { switchTeamButtonTapped(); }));
    // Has to stay last: setupTexts and the addAction call above both use the switch button, whose
    // row may be deleted here.
    configureSwitchTeamVisibility();
}

void SideMenuViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Skipped when the menu is shown outside a navigation controller.
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void SideMenuViewController::setupIcon() {
    const SessionCache& session = SessionCache::sharedInstance();
    // In a multi-tenant app the branded image wins and the program's own header URL is not looked
    // at. If no branded image can be loaded, an empty image is set.
    if (session.bootstrapModel() && session.bootstrapModel()->isMultitenant) {
        iconImageView_->setImage(
            loadBrandedImage(BrandedImage::sideMenuHeader).value_or(ui::Image()));
        return;
    }
    const std::optional<Program>& program = session.program();
    if (!program || !program->sideMenuHeaderImageUrl)
        return;
    // A plain pointer is taken for the capture, and the same view serves as the callback's context
    // because it is the one object the callback touches. The returned operation is kept in
    // headerLoad_.
    ui::ImageView* const imageView = iconImageView_;
    headerLoad_ = webimage::ImageManager::shared()->loadImage(
        *program->sideMenuHeaderImageUrl, 0,
        boundTo(imageView,
                [imageView](const ui::Image& image, const QByteArray&,
                            const std::optional<net::NetworkError>&,
                            webimage::ImageCache::CacheType, bool, const std::optional<QUrl>&) {
                    // A failed load brings a null image; skipping it leaves the background colour
                    // from loadView showing.
                    if (!image.isNull())
                        imageView->setImage(image);
                }));
}

void SideMenuViewController::setupTexts() {
    settingsButton_->setTitle(V282::settingsTitle());
    sendFeedbackButton_->setTitle(Localizable::settingsFeedbackLabel());
    switchTeamButton_->setTitle(V340::sideMenuSwitchCommunityButtonTitle());
    inviteLabel_->setText(V340::sideMenuInviteButtonTitle());
}

// Without a bootstrap model the app counts as single-tenant and the row goes. After the delete the
// QPointer reads null, so switchTeamSuperview() returns null from then on and callers must check
// it.
void SideMenuViewController::configureSwitchTeamVisibility() {
    const std::optional<BootstrapModel>& bootstrap =
        SessionCache::sharedInstance().bootstrapModel();
    if (bootstrap && bootstrap->isMultitenant)
        return;
    menuStackView_->removeArrangedSubview(switchTeamSuperview_);
    delete switchTeamSuperview_.data();
}

QJsonObject SideMenuViewController::trackingProperties(const AnalyticsEvent& event) const {
    (void)event;
    return QJsonObject{{u"location"_qs, QString::fromLatin1(Constants::location)}};
}

// The event is tracked even when no router is set, so the report tells of the tap and not of a
// screen that opened. Navigation comes first.
void SideMenuViewController::navigateAndTrack(ApplicationRouterDestination destination,
                                              const AnalyticsEvent& event) {
    if (applicationRouter_)
        applicationRouter_->navigate(destination);
    ZRAnalytics::track(event, *this);
}

void SideMenuViewController::settingsButtonTapped() {
    navigateAndTrack(ApplicationRouterDestination::settings, AnalyticsEvent::settingsTap);
}

void SideMenuViewController::sendFeedbackButtonTapped() {
    navigateAndTrack(ApplicationRouterDestination::feedback, AnalyticsEvent::feedbackTap);
}

void SideMenuViewController::inviteTapped() {
    navigateAndTrack(ApplicationRouterDestination::invite, AnalyticsEvent::inviteTap);
}

// Calls the router directly because SideMenuAnalyticsEvent has no case for this row, and
// navigateAndTrack needs one.
void SideMenuViewController::switchTeamButtonTapped() {
    if (applicationRouter_)
        applicationRouter_->navigate(ApplicationRouterDestination::switchProgram);
}

} // namespace ferrolin
