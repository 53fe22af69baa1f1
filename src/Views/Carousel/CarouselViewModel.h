// The data source of a carousel's strip: one section with a cell for each item, each
// dequeued under "carouselCell".
#pragma once

#include "Views/Carousel/CarouselCellViewModel.h"
#include "platform/ui/CollectionView.h"

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class CarouselViewModel : public ui::CollectionViewDataSource {
public:
    /// The reuse identifier of the strip's cells.
    static constexpr const char* cellIdentifier = "carouselCell";

    CarouselViewModel() = default;
    explicit CarouselViewModel(
        std::optional<std::vector<std::shared_ptr<CarouselCellViewModel>>> items)
        : items(std::move(items)) {}

    int numberOfItems(ui::CollectionView* collectionView, int section) override;
    ui::CollectionViewCell* cellForItem(ui::CollectionView* collectionView,
                                        const ui::IndexPath& indexPath) override;

    std::optional<std::vector<std::shared_ptr<CarouselCellViewModel>>> items;
    /// Under which identifier the cells are dequeued; carousels with their own cell class
    /// registered under another identifier set it.
    QString reuseIdentifier = QString::fromLatin1(cellIdentifier);
};

} // namespace ferrolin
