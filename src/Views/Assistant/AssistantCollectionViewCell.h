// What every cell of the assistant's conversation screens does: it shows one row's view model.
// Each cell class also tells its height for a view model and a width before any cell exists
// (see AssistantCellClass), so the list is sized without making cells.
#pragma once

#include "Views/Assistant/AssistantCollectionCellViewModel.h"

#include <memory>

namespace ferrolin {

class AssistantCollectionViewCell {
public:
    virtual ~AssistantCollectionViewCell() = default;
    virtual void configure(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) = 0;
};

} // namespace ferrolin
