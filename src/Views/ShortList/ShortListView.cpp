/*
 * Turns a list model into rows, a loading view or an empty state. A new model passes through the
 * base class's `setSectionViewModel` into `configure`, which empties the content stack and fills
 * it again from `visibleItems()`. Each row gets its index as tag and a tap recognizer;
 * `itemViewTapped` reads the tag back when it reports the tap to the weakly held list delegate.
 */
#include "Views/ShortList/ShortListView.h"

#include "Extensions/ViewZR.h"
#include "Extensions/ZRAnimations.h"
#include "Views/ContentShortListItemView.h"
#include "Views/ShortList/Item/ShortListItemView.h"
#include "Views/ShortList/ShortListPlaceholderView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/StackView.h"

namespace ferrolin {

// The same owner is held twice: the base reports the empty state's button to it, this class the
// rows and the see-more button. The button must exist before `setUp`, whose hooks use it.
ShortListView::ShortListView(std::shared_ptr<const ShortListViewModel> viewModel,
                             std::weak_ptr<ShortListViewDelegate> delegate)
    : ShortListSectionView(std::move(viewModel), delegate), shortListDelegate_(delegate),
      seeMoreButton_(makeSystemButton()) {
    seeMoreButton_->titleLabel()->setFont(ui::Font::system(13));
}

ShortListView* ShortListView::make(std::shared_ptr<const ShortListViewModel> viewModel,
                                   std::weak_ptr<ShortListViewDelegate> delegate) {
    auto* list = new ShortListView(std::move(viewModel), std::move(delegate));
    list->setUp();
    list->seeMoreButton_->addAction(ui::ControlEvent::TouchUpInside,
                                    [list] { list->seeMoreButtonTapped(); });
    return list;
}

std::shared_ptr<const ShortListViewModel> ShortListView::viewModel() const {
    // Only list models reach a list (its constructor and setter take nothing else).
    return std::static_pointer_cast<const ShortListViewModel>(sectionViewModel());
}

void ShortListView::setViewModel(std::shared_ptr<const ShortListViewModel> viewModel) {
    setSectionViewModel(std::move(viewModel));
}

void ShortListView::setDelegate(std::weak_ptr<ShortListSectionViewDelegate> delegate) {
    ShortListSectionView::setDelegate(delegate);
    // An expired delegate, or one of another kind, gives null here and so clears the list
    // delegate, including one set earlier by `setShortListDelegate`.
    shortListDelegate_ = std::dynamic_pointer_cast<ShortListViewDelegate>(delegate.lock());
}

// Replaces the base version without calling it, so it adds the base's three views too; the
// constraints of both classes need them.
void ShortListView::addSubviews() {
    addSubview(titleLabel());
    addSubview(titleIcon());
    addSubview(contentView());
    addSubview(seeMoreButton_);
}

void ShortListView::setupConstraints() {
    ShortListSectionView::setupConstraints();
    // The title now has two right limits, the section's inset and the button's left edge, and the
    // nearer one holds. The -1 puts the button's centre one unit above the title's.
    ui::LayoutConstraint::activate({
        titleLabel()->rightAnchor().constraintLessThanOrEqualTo(seeMoreButton_->leftAnchor()),
        seeMoreButton_->rightAnchor().constraintEqualTo(rightAnchor(), -Constants::horizontalInset),
        seeMoreButton_->centerYAnchor().constraintEqualTo(titleLabel()->centerYAnchor(), -1),
    });
}

ui::View* ShortListView::placeholderView() const {
    return ViewZR::loadNib<ShortListPlaceholderView>();
}

void ShortListView::configure(const ShortListSectionViewModel& sectionModel) {
    ShortListSectionView::configure(sectionModel);
    const auto& viewModel = static_cast<const ShortListViewModel&>(sectionModel);
    seeMoreButton_->setHidden(viewModel.moreButtonIsHidden());
    seeMoreButton_->setTitle(viewModel.moreButtonTitle, ui::ControlState::Normal);
    // Must come before any state is shown: it takes the reused loading or empty-state view out of
    // the stack, ready to be added afresh.
    removeAllContent();
    // No value means the entries are not there yet; an empty list means there is nothing to show.
    const std::optional<ShortListViewModel::Items> items = viewModel.visibleItems();
    if (!items) {
        addContent(loadingStateView());
        showLoadingState();
        return;
    }
    if (items->empty()) {
        contentView()->addArrangedSubview(emptyStateView());
        return;
    }
    int index = 0;
    for (const ShortListViewModel::Item& item : *items) {
        ShortListItemView* row = viewModel.itemViewType(item);
        // Null means the row type refused this entry, so a model that pairs entries with the wrong
        // row type ends the program here.
        if (!row)
            qFatal("This should never happen. Can't create view for viewModel");
        row->setTag(index++);
        row->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [this](ui::GestureRecognizer& recognizer) { itemViewTapped(recognizer); }));
        addContent(row);
    }
}

std::vector<ShortListItemView*> ShortListView::itemViews() const {
    std::vector<ShortListItemView*> rows;
    for (ui::View* view : contentView()->arrangedSubviews()) {
        // The cast leaves out the loading and empty-state views, so the result is empty in those
        // states.
        if (auto* row = qobject_cast<ShortListItemView*>(view))
            rows.push_back(row);
    }
    return rows;
}

void ShortListView::itemViewTapped(ui::GestureRecognizer& recognizer) {
    auto* row = qobject_cast<ContentShortListItemView*>(recognizer.view());
    // Rows of other kinds (uploads) handle their own controls and do not open anything.
    if (!row)
        return;
    ZRAnimations::select(row, 0.3, ui::Color::whiteColor(),
                         ZRAnimations::groupTableViewBackgroundColor());
    if (const auto owner = shortListDelegate_.lock())
        owner->shortListItemTapped(row->viewModel(), row->tag(), this);
}

void ShortListView::seeMoreButtonTapped() {
    if (const auto owner = shortListDelegate_.lock())
        owner->shortListSeeMoreTapped(this);
}

} // namespace ferrolin
