// A section of rows (a ShortListViewModel): the title row with a see-more button at its right
// end, and under it one row view per visible entry, or the shimmering loading view while the
// entries are being fetched, or the empty state when there are none. Rows are made by the
// model's row view type, so the same list shows content items, uploads or any other rows.
// Taps on content rows and on the see-more button go to the owner.
#pragma once

#include "Views/ShortList/Section/ShortListSectionView.h"
#include "Views/ShortList/ShortListViewModel.h"

namespace ui {
class GestureRecognizer;
}

namespace ferrolin {

class ShortListView;

/// The owner of a list; held weakly.
class ShortListViewDelegate : public ShortListSectionViewDelegate {
public:
    virtual void shortListSeeMoreTapped(ShortListView* list) = 0;
    /// `index` counts the list's rows from 0.
    virtual void shortListItemTapped(const ShortListViewModel::Item& viewModel, int index,
                                     ShortListView* list) = 0;
};

class ShortListView : public ShortListSectionView {
    Q_OBJECT
public:
    static ShortListView* make(std::shared_ptr<const ShortListViewModel> viewModel,
                               std::weak_ptr<ShortListViewDelegate> delegate);

    std::shared_ptr<const ShortListViewModel> viewModel() const;
    /// Rebuilds the list: owners move it from loading to loaded by assigning a new model.
    void setViewModel(std::shared_ptr<const ShortListViewModel> viewModel);

    std::shared_ptr<ShortListViewDelegate> shortListDelegate() const {
        return shortListDelegate_.lock();
    }
    void setShortListDelegate(std::weak_ptr<ShortListViewDelegate> delegate) {
        shortListDelegate_ = std::move(delegate);
    }
    /// Also the list delegate when `delegate` is one, else no list delegate.
    void setDelegate(std::weak_ptr<ShortListSectionViewDelegate> delegate) override;

    ui::Button* seeMoreButton() const { return seeMoreButton_; }
    /// The row views in order, each tagged with its index.
    std::vector<ShortListItemView*> itemViews() const;

    void seeMoreButtonTapped();
    void itemViewTapped(ui::GestureRecognizer& recognizer);

protected:
    ShortListView(std::shared_ptr<const ShortListViewModel> viewModel,
                  std::weak_ptr<ShortListViewDelegate> delegate);

    void configure(const ShortListSectionViewModel& viewModel) override;
    void addSubviews() override;
    void setupConstraints() override;
    ui::View* placeholderView() const override;

private:
    std::weak_ptr<ShortListViewDelegate> shortListDelegate_;
    ui::Button* seeMoreButton_;
};

} // namespace ferrolin
