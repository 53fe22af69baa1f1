/*
 * Shows a results row as a sideways strip of cards and passes taps and sightings on to a weakly
 * held delegate. The row's view model is the strip's data source, while the nested sizing class
 * reads the same model through the cell, so counts, cells and sizes agree once configure has run.
 * Cards are addressed by their index in the model's items, both when sized and when tapped.
 */
#include "Views/Assistant/AssistantSearchResultsCollectionViewCell.h"

#include "Extensions/BoundToContext.h"
#include "Views/Assistant/AssistantSearchResultItemCollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/GestureRecognizer.h"

namespace ferrolin {

/// Sizes each card of the strip by its class.
class AssistantSearchResultsCollectionViewCell::Sizes
    : public ui::CollectionViewDelegateFlowLayout {
public:
    // The pointer back to the cell owns nothing, so the cell must be alive whenever a size is
    // asked for.
    explicit Sizes(AssistantSearchResultsCollectionViewCell* cell) : cell_(cell) {}
    std::optional<QSizeF> sizeForItem(ui::CollectionView*, ui::CollectionViewLayout*,
                                      const ui::IndexPath& indexPath) override {
        const auto& model = cell_->viewModel();
        // Before the first configure there is no model, and an index may lie outside it; such an
        // item gets no room instead of an out-of-range read.
        if (!model || indexPath.item < 0 || size_t(indexPath.item) >= model->items.size())
            return QSizeF(0, 0);
        using Card = AssistantSearchResultItemCollectionViewCell;
        return Card::size(Card::kind(model->items[size_t(indexPath.item)].type));
    }

private:
    AssistantSearchResultsCollectionViewCell* cell_;
};

namespace {

std::shared_ptr<ui::CollectionViewFlowLayout> resultsStripLayout() {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    // The cards start under the assistant's bubbles.
    layout->setSectionInset(ui::EdgeInsets{0, 76, 0, 16});
    return layout;
}

} // namespace

AssistantSearchResultsCollectionViewCell::AssistantSearchResultsCollectionViewCell()
    : collectionView_(new ui::CollectionView(QRectF(), resultsStripLayout())),
      sizes_(std::make_shared<Sizes>(this)) {
    using Card = AssistantSearchResultItemCollectionViewCell;
    // Each factory copies its kind, because the loop variable is gone by the time a card is made.
    for (const Card::Kind kind : {Card::Kind::item, Card::Kind::profile, Card::Kind::viewAll})
        collectionView_->registerCellFactory(Card::reuseIdentifier(kind),
                                             [kind] { return new Card(kind); });
    collectionView_->setDelegate(sizes_);
    collectionView_->setBackgroundColor(ui::Color::clear());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setAlwaysBounceHorizontal(true);
    contentView()->addSubview(collectionView_);
    // One recognizer serves the whole strip: the touch point is turned into an index path, and a
    // tap that finds none is dropped.
    collectionView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer& tap) {
            if (const auto indexPath =
                    collectionView_->indexPathForItem(tap.location(collectionView_)))
                selectItem(indexPath->item);
        })));
}

void AssistantSearchResultsCollectionViewCell::configure(
    const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) {
    auto results =
        std::dynamic_pointer_cast<AssistantSearchResultsCollectionCellViewModel>(viewModel);
    if (!results)
        return;
    // The model must be in place before the reload, since the sizing class reads it from the cell,
    // not from the data source.
    viewModel_ = std::move(results);
    collectionView_->setDataSource(viewModel_);
    collectionView_->reloadData();
}

void AssistantSearchResultsCollectionViewCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    collectionView_->setFrame(contentView()->bounds());
}

// The model stays until the next configure replaces it; this override itself resets just the
// scroll position.
void AssistantSearchResultsCollectionViewCell::prepareForReuse() {
    ui::CollectionViewCell::prepareForReuse();
    collectionView_->setContentOffset(QPointF(0, 0));
}

void AssistantSearchResultsCollectionViewCell::selectItem(int item) {
    if (!viewModel_ || item < 0 || size_t(item) >= viewModel_->items.size())
        return;
    // The locked pointer keeps the delegate alive for the length of the call.
    if (const auto delegate = delegate_.lock())
        delegate->resultTapped(viewModel_->items[size_t(item)], this);
}

void AssistantSearchResultsCollectionViewCell::trackVisibleCells() {
    const std::shared_ptr<AssistantSearchResultsCollectionViewCellDelegate> delegate =
        delegate_.lock();
    if (!delegate)
        return;
    // A reload may still be waiting for its layout, so it is finished first to have the visible
    // cells match the current model.
    collectionView_->layoutIfNeeded();
    const QRectF strip = collectionView_->frame();
    for (ui::CollectionViewCell* visible : collectionView_->visibleCells()) {
        auto* card = dynamic_cast<AssistantSearchResultItemCollectionViewCell*>(visible);
        if (!card || card->kind() != AssistantSearchResultItemCollectionViewCell::Kind::item ||
            !card->viewModel())
            continue;
        // Both rectangles must be in the content view's coordinates. In an unscrolled strip 375
        // wide, a first card 210 wide spans 76 to 286 and is reported; a second one spans 296 to
        // 506 and is not until the strip has scrolled by 131.
        const QRectF frame = collectionView_->convertRectTo(card->frame(), contentView());
        if (strip.contains(frame))
            delegate->resultShown(*card->viewModel(), this);
    }
}

} // namespace ferrolin
