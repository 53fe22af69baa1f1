/*
 * Wires a collection view to its data source, its layout and a tap recogniser. The constructor
 * registers the default cell class, hands over the view model as data source and pins the strip to
 * the carousel's edges. A tap is turned from a point into an index path, and didSelectItemAt turns
 * that into an item for the delegate.
 */
#include "Views/Carousel/CarouselView.h"

#include "Extensions/BoundToContext.h"
#include "Views/Carousel/CarouselCell.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

std::shared_ptr<ui::CollectionViewFlowLayout> CarouselView::defaultLayout() {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    layout->setItemSize(Constants::itemSize());
    layout->setSectionInset(Constants::sectionInset());
    layout->setMinimumLineSpacing(Constants::lineSpacing);
    return layout;
}

CarouselView::CarouselView(std::shared_ptr<CarouselViewModel> viewModel,
                           const std::shared_ptr<CarouselViewDelegate>& delegate,
                           std::shared_ptr<ui::CollectionViewLayout> layout)
    : delegate_(delegate), viewModel_(std::move(viewModel)),
      collectionView_(new ui::CollectionView(QRectF(), std::move(layout))) {
    collectionView_->registerClass<CarouselCell>(
        QString::fromLatin1(CarouselViewModel::cellIdentifier));
    // Reads the member, because the parameter was moved from in the initialiser list.
    collectionView_->setDataSource(viewModel_);
    setBackgroundColor(ui::Color::clear());
    collectionView_->setBackgroundColor(ui::Color::clear());
    collectionView_->setAlwaysBounceHorizontal(true);
    addSubview(collectionView_);
    ui::LayoutConstraint::activate({
        collectionView_->topAnchor().constraintEqualTo(topAnchor()),
        collectionView_->leadingAnchor().constraintEqualTo(leadingAnchor()),
        collectionView_->trailingAnchor().constraintEqualTo(trailingAnchor()),
        collectionView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
    });

    collectionView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer& tap) {
            // Measured in the collection view's own coordinates, in which its items are looked up.
            // A tap that hits no item gives no index path and is ignored.
            const QPointF point = tap.location(collectionView_);
            if (const std::optional<ui::IndexPath> indexPath =
                    collectionView_->indexPathForItem(point))
                didSelectItemAt(*indexPath);
        })));
}

void CarouselView::setViewModel(std::shared_ptr<CarouselViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
    // The source is exchanged before the reload, so that the reload counts and fills cells from
    // the new model.
    collectionView_->setDataSource(viewModel_);
    collectionView_->reloadData();
}

// Cells are dequeued under the view model's reuseIdentifier, so a factory registered under another
// name takes effect only once the model names it.
void CarouselView::registerCell(ui::CollectionView::CellFactory factory,
                                const QString& reuseIdentifier) {
    collectionView_->registerCellFactory(reuseIdentifier, std::move(factory));
}

void CarouselView::didSelectItemAt(const ui::IndexPath& indexPath) {
    if (!viewModel_ || !viewModel_->items)
        return;
    const auto& items = *viewModel_->items;
    // With three items, indexes 0 to 2 pass, while -1 and 3 are ignored.
    if (indexPath.item < 0 || size_t(indexPath.item) >= items.size())
        return;
    // Locking the weak pointer keeps the delegate alive for the length of the call; if it is
    // already gone, nothing is reported.
    if (const std::shared_ptr<CarouselViewDelegate> listener = delegate())
        listener->didSelect(items[size_t(indexPath.item)], this);
}

} // namespace ferrolin
