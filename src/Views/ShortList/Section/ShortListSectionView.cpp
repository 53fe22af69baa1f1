/*
 * Builds the layout shared by all sections and settles who owns each view. `make` runs the
 * constructor and then `setUp`, which goes through the overridable hooks and shows the first
 * model; a later model enters through `setSectionViewModel` and runs `configure` again. The
 * loading and empty-state views are built on demand and move in and out of the content stack, so
 * having a superview or not decides whether the view tree or the section deletes them.
 */
#include "Views/ShortList/Section/ShortListSectionView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/StackView.h"

namespace ferrolin {
namespace {

ui::Label* makeSectionTitleLabel() {
    auto* label = new ui::Label();
    label->setFont(ui::Font::system(13).condensed());
    label->setTextColor(ui::Color::black().withAlpha(0.5));
    return label;
}

ui::Label* makeEmptyTitleLabel() {
    auto* label = new ui::Label();
    label->setNumberOfLines(1);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::boldSystem(16));
    return label;
}

ui::Label* makeEmptyStateLabel() {
    auto* label = new ui::Label();
    label->setNumberOfLines(2);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::system(14));
    label->setTextColor(ui::Color::black().withAlpha(0.7));
    return label;
}

ui::Button* makeEmptyActionButton() {
    ui::Button* button = ShortListSectionView::makeSystemButton();
    button->titleLabel()->setLineBreakMode(ui::LineBreakMode::TruncatingTail);
    button->titleLabel()->setFont(ui::Font::system(13));
    return button;
}

ui::StackView* makeContentView() {
    auto* stack = new ui::StackView();
    stack->setAxis(ui::LayoutAxis::Vertical);
    stack->setAlignment(ui::StackView::Alignment::Center);
    return stack;
}

} // namespace

ui::Button* ShortListSectionView::makeSystemButton() {
    auto* button = new ui::Button();
    button->setTitleColor(button->tintColor(), ui::ControlState::Normal);
    return button;
}

// All views start without a parent. The destructor does not look after the title label, the icon
// or the content stack, so an `addSubviews` override must put them into the tree.
ShortListSectionView::ShortListSectionView(
    std::shared_ptr<const ShortListSectionViewModel> viewModel,
    std::weak_ptr<ShortListSectionViewDelegate> delegate)
    : delegate_(std::move(delegate)), viewModel_(std::move(viewModel)),
      titleLabel_(makeSectionTitleLabel()), titleIcon_(new ui::ImageView()),
      contentView_(makeContentView()), emptyIcon_(new ui::ImageView()),
      emptyTitleLabel_(makeEmptyTitleLabel()), emptyPromptLabel_(makeEmptyStateLabel()),
      emptyActionButton_(makeEmptyActionButton()) {
    setBackgroundColor(ui::Color::whiteColor());
}

ShortListSectionView::~ShortListSectionView() {
    // Views out of the tree belong to the section alone: the empty state's parts before their
    // container is built, and the loading and empty-state views while out of the stack.
    for (ui::View* part : std::initializer_list<ui::View*>{emptyIcon_, emptyTitleLabel_,
                                                           emptyPromptLabel_, emptyActionButton_}) {
        // This loop has to run before the empty-state view is deleted below. Parts inside that
        // view have a superview, are skipped here and go with it; in the other order `superview()`
        // would be called on parts already destroyed.
        if (!part->superview())
            delete part;
    }
    if (loadingStateView_ && !loadingStateView_->superview())
        delete loadingStateView_;
    if (emptyStateView_ && !emptyStateView_->superview())
        delete emptyStateView_;
}

ShortListSectionView*
ShortListSectionView::make(std::shared_ptr<const ShortListSectionViewModel> viewModel,
                           std::weak_ptr<ShortListSectionViewDelegate> delegate) {
    auto* section = new ShortListSectionView(std::move(viewModel), std::move(delegate));
    section->setUp();
    return section;
}

// The order matters: constraints tie together views that `addSubviews` has placed, and an
// overriding `configure` may fill the content stack, so it runs once the layout stands.
void ShortListSectionView::setUp() {
    addSubviews();
    setupConstraints();
    addTopSeparator(ui::Color::black().withAlpha(0.2), 0.5);
    configure(*viewModel_);
    emptyActionButton_->addAction(ui::ControlEvent::TouchUpInside,
                                  [this] { emptyActionButtonTapped(); });
}

void ShortListSectionView::setDelegate(std::weak_ptr<ShortListSectionViewDelegate> delegate) {
    delegate_ = std::move(delegate);
}

// The model must not be null. It is stored before `configure` runs, so an override reading
// `sectionViewModel()` sees the new one.
void ShortListSectionView::setSectionViewModel(
    std::shared_ptr<const ShortListSectionViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
    configure(*viewModel_);
}

void ShortListSectionView::configure(const ShortListSectionViewModel& viewModel) {
    titleLabel_->setText(viewModel.title);
    titleIcon_->setImage(viewModel.titleIcon);
    emptyIcon_->setImage(viewModel.emptyIcon);
    emptyTitleLabel_->setText(viewModel.emptyTitle);
    // A missing prompt only empties the label, which stays in its stack; the button is the one
    // part that gets hidden.
    emptyPromptLabel_->setText(viewModel.emptyPrompt.value_or(QString()));
    emptyActionButton_->setHidden(viewModel.emptyActionButtonIsHidden);
    emptyActionButton_->setTitle(viewModel.emptyActionButtonTitle.value_or(QString()),
                                 ui::ControlState::Normal);
}

void ShortListSectionView::addSubviews() {
    addSubview(titleLabel_);
    addSubview(titleIcon_);
    addSubview(contentView_);
}

void ShortListSectionView::setupConstraints() {
    const double inset = Constants::horizontalInset;
    // The chain from top to bottom gives the section its height: with a title 16 high and content
    // 180 high it is 11 + 16 + 6 + 180 + 5 = 218. The title's right edge is only a limit, so a
    // short title is not stretched.
    ui::LayoutConstraint::activate({
        titleLabel_->leftAnchor().constraintEqualTo(titleIcon_->rightAnchor(), inset),
        titleLabel_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor(), -inset),
        titleLabel_->topAnchor().constraintEqualTo(topAnchor(), Constants::topInset),
        titleIcon_->centerYAnchor().constraintEqualTo(titleLabel_->centerYAnchor()),
        titleIcon_->leftAnchor().constraintEqualTo(leftAnchor(), inset),
        contentView_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 6),
        contentView_->leftAnchor().constraintEqualTo(leftAnchor()),
        contentView_->rightAnchor().constraintEqualTo(rightAnchor()),
        contentView_->bottomAnchor().constraintEqualTo(bottomAnchor(), -Constants::bottomInset),
    });
}

// The stack centres its views, so the two edge constraints are what makes `view` fill the width.
// They refer to the stack, hence the view is added first.
void ShortListSectionView::addContent(ui::View* view) {
    contentView_->addArrangedSubview(view);
    ui::LayoutConstraint::activate({
        view->leftAnchor().constraintEqualTo(contentView_->leftAnchor()),
        view->rightAnchor().constraintEqualTo(contentView_->rightAnchor()),
    });
}

void ShortListSectionView::removeAllContent() {
    // Works on a copy of the list, since the loop takes views out of the stack.
    const std::vector<ui::View*> content = contentView_->subviews();
    for (ui::View* view : content) {
        contentView_->removeArrangedSubview(view);
        view->removeFromSuperview();
        // Deletion waits for the event loop because a row's tap can lead the owner to assign a new
        // model, which ends up here while that row's handler is still running. Deleting at once
        // would destroy the row under its own caller.
        if (view != loadingStateView_ && view != emptyStateView_)
            view->deleteLater();
    }
}

void ShortListSectionView::emptyActionButtonTapped() {
    // Once the owner is gone the tap does nothing; otherwise the lock keeps it alive during the
    // call.
    if (const auto owner = delegate_.lock())
        owner->shortListSectionEmptyActionTapped(this);
}

ui::ShimmeringView* ShortListSectionView::loadingStateView() const {
    if (!loadingStateView_) {
        auto* shimmering = new ui::ShimmeringView();
        shimmering->setContentView(placeholderView());
        shimmering->setShimmeringPauseDuration(Constants::shimmerPauseDuration);
        shimmering->setShimmeringOpacity(Constants::shimmerOpacity);
        shimmering->setShimmeringSpeed(Constants::shimmerSpeed);
        loadingStateView_ = shimmering;
    }
    return loadingStateView_;
}

void ShortListSectionView::setLoadingStateView(ui::ShimmeringView* view) {
    // An old view still in the stack is left there until the next `removeAllContent`, which no
    // longer recognises it and deletes it like a row. After a null `view`, the next read builds
    // the default again.
    if (loadingStateView_ && loadingStateView_ != view && !loadingStateView_->superview())
        delete loadingStateView_;
    loadingStateView_ = view;
}

ui::View* ShortListSectionView::placeholderView() const {
    return new ui::View();
}

ui::View* ShortListSectionView::emptyStateView() const {
    // The container takes in the same labels and button that `configure` writes to, so a new model
    // updates an empty state already built without rebuilding it.
    if (!emptyStateView_) {
        auto* container = new ui::View();
        auto* stack = new ui::StackView(
            {emptyIcon_, emptyTitleLabel_, emptyPromptLabel_, emptyActionButton_});
        stack->setAxis(ui::LayoutAxis::Vertical);
        stack->setAlignment(ui::StackView::Alignment::Center);
        stack->setSpacing(5);
        container->addSubview(stack);
        const double inset = Constants::horizontalInset;
        // The texts are centred in the fixed height: a stack 100 high leaves (180 - 100) / 2 = 40
        // above and below.
        ui::LayoutConstraint::activate({
            stack->leftAnchor().constraintEqualTo(container->leftAnchor(), inset),
            stack->rightAnchor().constraintEqualTo(container->rightAnchor(), -inset),
            stack->centerYAnchor().constraintEqualTo(container->centerYAnchor()),
            container->heightAnchor().constraintEqualToConstant(Constants::emptyStateHeight),
        });
        emptyStateView_ = container;
    }
    return emptyStateView_;
}

void ShortListSectionView::setEmptyStateView(ui::View* view) {
    if (emptyStateView_ && emptyStateView_ != view && !emptyStateView_->superview()) {
        // The section's own parts stay with the section.
        for (ui::View* part :
             {static_cast<ui::View*>(emptyIcon_), static_cast<ui::View*>(emptyTitleLabel_),
              static_cast<ui::View*>(emptyPromptLabel_),
              static_cast<ui::View*>(emptyActionButton_)}) {
            // The parts sit in the stack inside the container, so a check for direct children
            // would miss them. They are detached first because the delete below would take them
            // along, while the section's fields still point to them.
            if (part->isDescendantOf(emptyStateView_))
                part->removeFromSuperview();
        }
        delete emptyStateView_;
    }
    emptyStateView_ = view;
}

} // namespace ferrolin
