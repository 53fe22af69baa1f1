// The member's recent searches of a "searchHistory" row.
#pragma once

#include "Views/Assistant/AssistantCollectionCellViewModel.h"

namespace ferrolin {

class AssistantSearchHistoryCollectionCellViewModel : public AssistantCollectionCellViewModel {
public:
    explicit AssistantSearchHistoryCollectionCellViewModel(const AssistantCollectionViewRow& row)
        : AssistantCollectionCellViewModel(row), searches(row.searchHistory) {}

    std::vector<AssistantSearchButton> searches;
};

} // namespace ferrolin
