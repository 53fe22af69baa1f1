// The suggestion buttons of a "categories" row.
#pragma once

#include "Views/Assistant/AssistantCollectionCellViewModel.h"

namespace ferrolin {

class AssistantSuggestionsCollectionCellViewModel : public AssistantCollectionCellViewModel {
public:
    explicit AssistantSuggestionsCollectionCellViewModel(const AssistantCollectionViewRow& row)
        : AssistantCollectionCellViewModel(row), items(row.categories) {}

    std::vector<AssistantSearchButton> items;
};

} // namespace ferrolin
