/*
 * Shows one lookup stage: a text field with an action bar on its keyboard, an error row, an
 * optional second button and an optional help panel. loadView builds the views, then viewDidLoad
 * lays them out, fills them from the stage through configure and connects the controls. Typed text
 * is trimmed and goes, by the Return key or the bar, through search to the controller, whose
 * failure comes back to the error row. The second button asks the controller for another stage,
 * while the back button pops the navigation stack directly. search depends on what configure
 * stored: the view model for the input's name and the bar's button model.
 */
#include "Modules/Multitenant/ProgramsFinderViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/FontZR.h"
#include "Extensions/StringZR.h"
#include "Extensions/ViewZR.h"
#include "Lib/ZRCustomProperties.h"
#include "Modules/Multitenant/MultitenantController.h"
#include "Modules/Multitenant/MultitenantFlowArt.h"
#include "Modules/Multitenant/ProgramsFinderHelpView.h"
#include "Views/KeyboardLayoutConstraint.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

namespace {

// What the finder's scroll view shows. Its constraints give it its size, which settles over
// several layout rounds as the wrapped texts (the help panel's above all) are measured; the
// scroll view's content size follows every change, so that all of it can be scrolled to.
class ProgramsFinderScrollContentView : public ui::View {
protected:
    // Runs on each size change, so the last layout round leaves the right content size. Before the
    // view is inside a scroll view the cast gives null and nothing happens.
    void frameSizeChanged(const QSizeF& before) override {
        ui::View::frameSizeChanged(before);
        if (auto* scrollView = dynamic_cast<ui::ScrollView*>(superview()))
            scrollView->setContentSize(frame().size());
    }
};

} // namespace

ProgramsFinderViewController::ProgramsFinderViewController(
    std::shared_ptr<const ZRLoginFlowModel> flow, std::shared_ptr<MultitenantController> controller,
    QMap<QString, QString> inputsCache)
    : MultitenantStageViewController(std::move(flow), std::move(controller),
                                     std::move(inputsCache)) {
    // Made here and not in loadView, so the bar exists even if the screen's view is never loaded;
    // the destructor then has to delete it.
    accessoryView_ = new ActionKeyboardAccessoryView();
    accessoryView_->setBackgroundColor(
        ZRCustomProperties::shared().color(ZRCustomColorKey::attribution_tag));
    accessoryView_->setTintColor(ui::Color::white(1));
}

ProgramsFinderViewController::~ProgramsFinderViewController() {
    // The bar belongs to the text field's keyboard, not to the screen's view tree.
    if (accessoryView_ && !accessoryView_->parent())
        delete accessoryView_;
}

// Creates and constrains the tree without any stage data, which configure supplies. The scroll
// view's bottom edge is left open here; setupLayout ties it to the keyboard.
void ProgramsFinderViewController::loadView() {
    auto* root = new ui::View(QRectF(QPointF(), ui::Screen::current().size));
    scrollView_ = new ui::ScrollView();
    root->addSubview(scrollView_);
    contentView_ = new ProgramsFinderScrollContentView();
    scrollView_->addSubview(contentView_);

    backButton_ = new ui::Button();
    backButton_->setImage(MultitenantFlowArt::backArrow());
    // Escape goes back, as the button does.
    backButton_->setRespondsToEscape(true);
    headerLabel_ = new ui::Label();
    headerLabel_->setFont(FontZR::boldZrFont(24));
    headerLabel_->setTextColor(ui::Color::white(1));
    headerLabel_->setNumberOfLines(0);
    descriptionLabel_ = new ui::Label();
    descriptionLabel_->setFont(FontZR::zrFont(16));
    descriptionLabel_->setTextColor(ui::Color::white(1));
    descriptionLabel_->setNumberOfLines(0);

    textFieldContainerView_ = new ui::View();
    textFieldContainerView_->setBackgroundColor(ui::Color::white(1));
    inputIconImageView_ = new ui::ImageView();
    inputIconImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    textFieldContainerView_->addSubview(inputIconImageView_);
    inputTextField_ = new ui::TextField();
    inputTextField_->setFont(FontZR::zrFont(16));
    textFieldContainerView_->addSubview(inputTextField_);

    errorView_ = new ui::View();
    errorView_->setBackgroundColor(ui::Color::rgb255(208, 2, 27, 0.9));
    errorView_->setCornerRadius(2);
    errorLabel_ = new ui::Label();
    errorLabel_->setFont(FontZR::semiBoldZrFont(14));
    errorLabel_->setTextColor(ui::Color::white(1));
    errorLabel_->setNumberOfLines(0);
    errorView_->addSubview(errorLabel_);

    secondaryActionButton_ = new ZRButton();
    secondaryActionButton_->titleLabel()->setFont(FontZR::semiBoldZrFont(15));
    secondaryActionButton_->setTitleColor(ui::Color::white(1));

    helpViewContainerStackView_ = new ui::StackView();
    helpViewContainerStackView_->setAxis(ui::LayoutAxis::Vertical);

    // The order of this list is the order from top to bottom on screen.
    auto* stack =
        new ui::StackView({headerLabel_, descriptionLabel_, textFieldContainerView_, errorView_,
                           secondaryActionButton_, helpViewContainerStackView_});
    stack->setAxis(ui::LayoutAxis::Vertical);
    stack->setSpacing(16);
    contentView_->addSubview(backButton_);
    contentView_->addSubview(stack);
    // The content takes its width from the scroll view, so it scrolls only vertically, and its
    // height from the stack: with a stack 400 high it is 92 + 400 + 24 = 516. The back button ends
    // at 24 + 44 = 68, which leaves 24 above the stack.
    ui::LayoutConstraint::activate({
        scrollView_->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        scrollView_->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        scrollView_->topAnchor().constraintEqualTo(root->topAnchor()),
        contentView_->leadingAnchor().constraintEqualTo(scrollView_->leadingAnchor()),
        contentView_->topAnchor().constraintEqualTo(scrollView_->topAnchor()),
        contentView_->widthAnchor().constraintEqualTo(scrollView_->widthAnchor()),
        backButton_->leadingAnchor().constraintEqualTo(contentView_->leadingAnchor(), 12),
        backButton_->topAnchor().constraintEqualTo(contentView_->topAnchor(), 24),
        backButton_->widthAnchor().constraintEqualToConstant(44),
        backButton_->heightAnchor().constraintEqualToConstant(44),
        stack->leadingAnchor().constraintEqualTo(contentView_->leadingAnchor(), 24),
        stack->trailingAnchor().constraintEqualTo(contentView_->trailingAnchor(), -24),
        stack->topAnchor().constraintEqualTo(contentView_->topAnchor(), 92),
        stack->bottomAnchor().constraintEqualTo(contentView_->bottomAnchor(), -24),
        textFieldContainerView_->heightAnchor().constraintEqualToConstant(50),
        inputIconImageView_->leadingAnchor().constraintEqualTo(
            textFieldContainerView_->leadingAnchor(), 14),
        inputIconImageView_->centerYAnchor().constraintEqualTo(
            textFieldContainerView_->centerYAnchor()),
        inputIconImageView_->widthAnchor().constraintEqualToConstant(24),
        inputIconImageView_->heightAnchor().constraintEqualToConstant(24),
        inputTextField_->leadingAnchor().constraintEqualTo(inputIconImageView_->trailingAnchor(),
                                                           12),
        inputTextField_->trailingAnchor().constraintEqualTo(
            textFieldContainerView_->trailingAnchor(), -12),
        inputTextField_->topAnchor().constraintEqualTo(textFieldContainerView_->topAnchor()),
        inputTextField_->bottomAnchor().constraintEqualTo(textFieldContainerView_->bottomAnchor()),
        errorLabel_->leadingAnchor().constraintEqualTo(errorView_->leadingAnchor(), 12),
        errorLabel_->trailingAnchor().constraintEqualTo(errorView_->trailingAnchor(), -12),
        errorLabel_->topAnchor().constraintEqualTo(errorView_->topAnchor(), 10),
        errorLabel_->bottomAnchor().constraintEqualTo(errorView_->bottomAnchor(), -10),
    });
    setView(root);
}

// setupLayout needs the views that loadView made. configure runs before the controls are
// connected, so filling the field cannot reach textFieldDidChange.
void ProgramsFinderViewController::viewDidLoad() {
    MultitenantStageViewController::viewDidLoad();
    setupLayout();
    setupViews();
    configure(*flow());
    view()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer&) { viewTapped(); })));
    backButton_->addAction(ui::ControlEvent::TouchUpInside,
                           boundTo(this, [this] { backButtonTapped(); }));
    secondaryActionButton_->addAction(ui::ControlEvent::TouchUpInside, boundTo(this, [this] {
                                          secondaryButtonTapped(secondaryActionButton_);
                                      }));
    inputTextField_->addAction(ui::ControlEvent::EditingChanged,
                               boundTo(this, [this] { textFieldDidChange(); }));
    // Answers the field at once, so it cannot be a bound callback, which answers nothing.
    const QPointer<ProgramsFinderViewController> self = this;
    // Holds a guarded pointer, since the field may ask after the screen has gone; the answer is
    // then true.
    inputTextField_->shouldReturn = [self] { return self ? self->textFieldShouldReturn() : true; };
}

void ProgramsFinderViewController::setupLayout() {
    // While the keyboard shows, the content ends above it.
    auto keyboard = std::make_shared<KeyboardLayoutConstraint>(
        scrollView_->bottomAnchor(), ui::LayoutRelation::Equal, view()->bottomAnchor(), 1, 0);
    ui::LayoutConstraint::activate({keyboard});
    errorView_->setHidden(true);
    const ui::NavigationController* navigation = navigationController();
    // The first screen of the stack has nothing to go back to. This is decided once, when the view
    // loads, and without a navigation controller the button stays visible.
    backButton_->setHidden(navigation && navigation->viewControllers().size() == 1);
}

void ProgramsFinderViewController::setupViews() {
    textFieldContainerView_->setCornerRadius(2.0);
    textFieldContainerView_->setBorderWidth(1.0);
    textFieldContainerView_->setBorderColor(ui::Color(0, 0, 0, 0.07));
    accessoryView_->setDelegate(this, this);
    inputTextField_->setInputAccessoryView(accessoryView_);
}

// Fills the views from the stage, with an empty text for each optional title or description that
// is absent. The view model is moved into viewModel_ last, because the lines before still read
// from it.
void ProgramsFinderViewController::configure(const ZRLoginFlowModel& stage) {
    ProgramsFinderViewModel model(stage);
    // Brings back what the member typed earlier under the same input name. If "acme" is cached,
    // the field shows it and the bar's button starts enabled; with no entry the field is empty and
    // the button disabled.
    const auto cached = inputsCache().find(model.inputName);
    const QString text = cached != inputsCache().end() ? *cached : QString();
    inputTextField_->setText(text);
    accessoryView_->setEnabled(!text.isEmpty());
    headerLabel_->setAttributedText(
        StringZR::lineHeightAttributedString(model.header.value_or(QString()), 28.0));
    descriptionLabel_->setText(model.description.value_or(QString()));
    inputIconImageView_->setImage(ui::Image::named(model.inputIcon));
    inputTextField_->setPlaceholder(model.inputPlaceholder.value_or(QString()));
    // May be empty; search then hides the old error and sends nothing.
    accessoryView_->model = model.nextButtonModel;
    accessoryView_->titleLabel()->setText(model.nextButtonTitle.value_or(QString()));
    secondaryActionButton_->setHidden(model.secondaryActionButtonIsHidden);
    secondaryActionButton_->setTitle(model.secondaryActionButtonTitle.value_or(QString()));
    secondaryActionButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    // The button gets its own shared copy, as the local model is moved away at the end; null marks
    // a stage without a second action, which secondaryButtonTapped checks for.
    secondaryActionButton_->setModel(
        model.secondaryActionButton
            ? std::make_shared<const ZRButtonModel>(*model.secondaryActionButton)
            : nullptr);
    // The help panel is about finding an organisation code, so its stage gets the ordinary
    // keyboard; other stages get the one for e-mail addresses.
    if (model.displayHelpText) {
        helpViewContainerStackView_->addArrangedSubview(ProgramsFinderHelpView::loadNib());
        inputTextField_->setKeyboardType(ui::KeyboardType::Default);
    } else {
        ViewZR::removeAllSubviews(*helpViewContainerStackView_);
        inputTextField_->setKeyboardType(ui::KeyboardType::EmailAddress);
    }
    viewModel_ = std::move(model);
}

// Opens the keyboard at each appearance, so also when the member comes back from a later screen.
void ProgramsFinderViewController::viewDidAppear(bool animated) {
    MultitenantStageViewController::viewDidAppear(animated);
    inputTextField_->becomeFirstResponder();
}

// Used for both the emptiness checks and the query, so they agree: "  acme " is searched as
// "acme", and a field of blanks counts as empty.
QString ProgramsFinderViewController::trimmedInput() const {
    return StringZR::trimWhiteSpaceNewline(inputTextField_->text());
}

void ProgramsFinderViewController::textFieldDidChange() {
    accessoryView_->setEnabled(!trimmedInput().isEmpty());
}

// The Return key does not go through the bar's button, so its disabled state is no help and the
// emptiness check is repeated here. The answer is true whether or not a search starts.
bool ProgramsFinderViewController::textFieldShouldReturn() {
    if (!trimmedInput().isEmpty())
        search(trimmedInput(), accessoryView_->model);
    return true;
}

// Has no emptiness check of its own and relies on the enabled state that configure and
// textFieldDidChange give the bar.
void ProgramsFinderViewController::didTapAccessoryAction(ActionKeyboardAccessoryView*) {
    search(trimmedInput(), accessoryView_->model);
}

// Clears the previous error before anything else, so an old message does not stand beside a new
// attempt. Without a button model, or before configure has stored the view model, it stops there.
// The failure callback is bound to the screen because the answer may arrive after the screen has
// gone.
void ProgramsFinderViewController::search(const QString& query,
                                          const std::optional<ZRButtonModel>& buttonModel) {
    hideError();
    if (!buttonModel || !viewModel_)
        return;
    controller()->search(
        query, viewModel_->inputName, *buttonModel, completion_,
        boundTo(this, [this](const ZRAPIError& error) { showError(error.title()); }));
}

// Works in two steps: the row is made transparent and unhidden within the animation, which opens
// its space, and its alpha goes to 1 only when that has finished. The callbacks are bound to the
// row, the one object they touch.
void ProgramsFinderViewController::showError(const QString& message) {
    errorView_->setAlpha(0);
    errorLabel_->setText(message);
    ui::View* const row = errorView_;
    ui::animate(0.3, boundTo(row, [row] { row->setHidden(false); }),
                boundTo(row, [row](bool) { row->setAlpha(1.0); }));
}

// The reverse of showError: the row turns transparent at once, then its space closes. An already
// hidden row is left alone, so a first search starts no animation.
void ProgramsFinderViewController::hideError() {
    if (errorView_->isHidden())
        return;
    errorView_->setAlpha(0);
    ui::View* const row = errorView_;
    ui::animate(0.3, boundTo(row, [row] { row->setHidden(true); }));
}

// The target stage comes from the model that configure attached to the button; without one the tap
// does nothing.
void ProgramsFinderViewController::secondaryButtonTapped(ZRButton* sender) {
    if (sender && sender->model())
        controller()->showStage(sender->model()->destinationCode);
}

void ProgramsFinderViewController::backButtonTapped() {
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

// Giving up first-responder status closes the keyboard. The search covers the whole view, so it
// does not depend on which field is being edited, and finding none is fine.
void ProgramsFinderViewController::viewTapped() {
    if (ui::View* responder = ViewZR::firstResponder(*view()))
        responder->resignFirstResponder();
}

} // namespace ferrolin
