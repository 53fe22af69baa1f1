// The profile's "Connections" section: whatever model it is given, it shows only its empty
// state, without rows or a loading state.
#pragma once

#include "Views/ConnectionsShortListViewModel.h"
#include "Views/ShortList/Section/ShortListSectionView.h"

namespace ferrolin {

class ConnectionsShortListView : public ShortListSectionView {
    Q_OBJECT
public:
    static ConnectionsShortListView*
    make(std::shared_ptr<const ConnectionsShortListViewModel> viewModel,
         std::weak_ptr<ShortListSectionViewDelegate> delegate = {});

    void setViewModel(std::shared_ptr<const ConnectionsShortListViewModel> viewModel) {
        setSectionViewModel(std::move(viewModel));
    }

protected:
    using ShortListSectionView::ShortListSectionView;
    void configure(const ShortListSectionViewModel& viewModel) override;
};

} // namespace ferrolin
