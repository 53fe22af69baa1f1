// The row of one content item in a short list: a 50-point square picture on the left, the
// source and the age on one line beside it, the title (two lines at most) under them. The
// source gives way first when the line is too narrow; the age stays whole.
#pragma once

#include "Views/ContentShortListItemViewModel.h"
#include "Views/ShortList/Item/ShortListItemView.h"

namespace ui {
class ActivityIndicatorView;
class Label;
} // namespace ui

namespace ferrolin {

class ZRAnimatedImageView;

class ContentShortListItemView : public ShortListItemView {
    Q_OBJECT
public:
    /// The row of a content row model; null for a row of another kind.
    static ShortListItemView* make(const ShortListViewModel::Item& viewModel);

    ZRAnimatedImageView* cardImageView() const { return cardImageView_; }
    ui::ActivityIndicatorView* loadingSpinner() const { return loadingSpinner_; }
    ui::Label* sourceLabel() const { return sourceLabel_; }
    ui::Label* dateLabel() const { return dateLabel_; }
    ui::Label* titleLabel() const { return titleLabel_; }

private:
    explicit ContentShortListItemView(std::shared_ptr<ContentShortListItemViewModel> viewModel);
    void setupConstraints();
    void configure(ContentShortListItemViewModel& viewModel);

    ZRAnimatedImageView* cardImageView_;
    ui::ActivityIndicatorView* loadingSpinner_;
    ui::Label* sourceLabel_;
    ui::Label* dateLabel_;
    ui::Label* titleLabel_;
};

} // namespace ferrolin
