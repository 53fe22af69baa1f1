// A horizontal strip of cards (the feed's promoted channels, the profile's following list):
// a collection view filling the carousel, fed by its view model, that tells its delegate
// which item was selected.
//
// Built only in code. The strip bounces horizontally even when its items fit, and does not
// page. A tap on an item selects it: the delegate hears the item's view model, unless the
// view model has no items.
#pragma once

#include "Views/Carousel/CarouselCellViewModel.h"
#include "Views/Carousel/CarouselViewModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace ferrolin {

class CarouselView;

class CarouselViewDelegate {
public:
    virtual ~CarouselViewDelegate() = default;
    virtual void didSelect(const std::shared_ptr<CarouselCellViewModel>& item,
                           CarouselView* carousel) = 0;
};

class CarouselView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr QSizeF itemSize() { return QSizeF(130, 150); }
        static constexpr double sideMargin = 10;
        static constexpr ui::EdgeInsets sectionInset() { return {0, sideMargin, 0, sideMargin}; }
        static constexpr double lineSpacing = 5;
    };

    /// A new horizontal flow layout of the carousels' item size, insets and spacing.
    static std::shared_ptr<ui::CollectionViewFlowLayout> defaultLayout();

    CarouselView(std::shared_ptr<CarouselViewModel> viewModel,
                 const std::shared_ptr<CarouselViewDelegate>& delegate,
                 std::shared_ptr<ui::CollectionViewLayout> layout);

    /// Held weakly.
    std::shared_ptr<CarouselViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<CarouselViewDelegate>& delegate) {
        delegate_ = delegate;
    }
    const std::shared_ptr<CarouselViewModel>& viewModel() const { return viewModel_; }
    /// Makes `viewModel` the strip's data source and reloads the strip.
    void setViewModel(std::shared_ptr<CarouselViewModel> viewModel);
    ui::CollectionView* collectionView() const { return collectionView_; }

    /// Registers an owner's own cell class for `reuseIdentifier`.
    void registerCell(ui::CollectionView::CellFactory factory, const QString& reuseIdentifier);
    template <class Cell> void registerCell(const QString& reuseIdentifier) {
        registerCell([] { return new Cell(); }, reuseIdentifier);
    }

    /// The strip's selection: tells the delegate about the item at `indexPath`.
    void didSelectItemAt(const ui::IndexPath& indexPath);

private:
    std::weak_ptr<CarouselViewDelegate> delegate_;
    std::shared_ptr<CarouselViewModel> viewModel_;
    ui::CollectionView* collectionView_;
};

} // namespace ferrolin
