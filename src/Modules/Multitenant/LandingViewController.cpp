/*
 * Builds its views in code, fills them with texts and the theme colour once loaded, and
 * immediately asks the service for the bootstrap model. A model goes into the shared session cache
 * and enables the button; an error leads to a banner whose retry repeats the request. The tap
 * itself carries no data: it only sends the router to the root, so the model has to be cached
 * before the button is enabled.
 */
#include "Modules/Multitenant/LandingViewController.h"

#include "API/BootstrapAPI.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/FontZR.h"
#include "Extensions/V340.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRCustomProperties.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StackView.h"

#include <QLocale>

namespace ferrolin {

// The API is kept by reference and used again on each retry, so it must outlive this screen.
LandingViewController::LandingViewController(BootstrapAPI& bootstrapAPI)
    : bootstrapAPI_(bootstrapAPI) {}

void LandingViewController::loadView() {
    auto* root = new ui::View(QRectF(QPointF(), ui::Screen::current().size));
    root->setBackgroundColor(ui::Color::white(1));
    const auto makeLabel = [] {
        auto* label = new ui::Label();
        label->setFont(FontZR::semiBoldZrFont(26));
        label->setTextAlignment(ui::TextAlignment::Center);
        return label;
    };
    firstLabel_ = makeLabel();
    secondLabel_ = makeLabel();
    thirdLabel_ = makeLabel();
    auto* statements = new ui::StackView({firstLabel_, secondLabel_, thirdLabel_});
    statements->setAxis(ui::LayoutAxis::Vertical);
    statements->setAlignment(ui::StackView::Alignment::Fill);
    statements->setSpacing(18);
    root->addSubview(statements);
    actionButton_ = new ui::Button();
    root->addSubview(actionButton_);
    // Trailing and bottom offsets are negative because they point inwards. On a root 390 wide the
    // statements get 390 - 32 - 32 = 326, and the button covers the band from 88 to 40 above the
    // bottom edge.
    ui::LayoutConstraint::activate({
        statements->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 32),
        statements->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -32),
        statements->centerYAnchor().constraintEqualTo(root->centerYAnchor(), -40),
        actionButton_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 32),
        actionButton_->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -32),
        actionButton_->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -40),
        actionButton_->heightAnchor().constraintEqualToConstant(48),
    });
    // Comes last, once the labels and the button exist, since viewDidLoad uses them without
    // checking.
    setView(root);
}

void LandingViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setupView();
    requestBootstrap();
}

void LandingViewController::setupView() {
    const ui::Color theme = ZRCustomProperties::shared().color(ZRCustomColorKey::theme);
    firstLabel_->setText(V340::multitenantLandingFirstLabelTitle());
    secondLabel_->setText(V340::multitenantLandingSecondLabelTitle());
    thirdLabel_->setText(V340::multitenantLandingThirdLabelTitle());
    for (ui::Label* label : {firstLabel_.data(), secondLabel_.data(), thirdLabel_.data()})
        label->setTextColor(theme);
    // Upper-casing goes through the locale because the rules differ between languages, as with the
    // Turkish dotted i.
    actionButton_->setTitle(QLocale().toUpper(V340::multitenantLandingActionButtonTitle()));
    actionButton_->titleLabel()->setFont(ui::Font::system(14, ui::Font::Weight::Medium));
    actionButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    actionButton_->setTitleColor(theme);
    actionButton_->addAction(ui::ControlEvent::TouchUpInside,
                             boundTo(this, [this] { actionButtonTapped(); }));
    actionButton_->setEnabled(false);
}

void LandingViewController::requestBootstrap() {
    // The answer may arrive after the screen is destroyed; the QPointer then reads null and the
    // button is left alone.
    const QPointer<LandingViewController> self = this;
    bootstrapAPI_.detect(
        [self](const std::optional<BootstrapModel>& model, const std::optional<ZRAPIError>& error) {
            if (model) {
                // Stored even when the screen has gone meanwhile.
                SessionCache::sharedInstance().setBootstrapModel(model);
                if (self)
                    self->actionButton_->setEnabled(true);
                return;
            }
            ZRStatusAlertController::shared().showBottomAlert(error, [self] {
                if (self)
                    self->requestBootstrap();
            });
        });
}

// Without a router the tap does nothing.
void LandingViewController::actionButtonTapped() {
    if (applicationRouter_)
        applicationRouter_->navigate(ApplicationRouterDestination::root, std::nullopt, false);
}

} // namespace ferrolin
