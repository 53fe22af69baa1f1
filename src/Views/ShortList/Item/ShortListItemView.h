// The base of every short-list row view. A list makes its rows through the model's row view
// type: each row class has a `make` that refuses (returns null) a row model of another kind.
#pragma once

#include "Views/ShortList/ShortListViewModel.h"
#include "platform/ui/View.h"

namespace ferrolin {

class ShortListItemView : public ui::View {
    Q_OBJECT
public:
    /// A bare row holding `viewModel`, with a zero frame and no subviews; never refuses.
    static ShortListItemView* make(const ShortListViewModel::Item& viewModel);

    const ShortListViewModel::Item& viewModel() const { return viewModel_; }
    void setViewModel(ShortListViewModel::Item viewModel) { viewModel_ = std::move(viewModel); }

protected:
    explicit ShortListItemView(ShortListViewModel::Item viewModel);

private:
    ShortListViewModel::Item viewModel_;
};

} // namespace ferrolin
