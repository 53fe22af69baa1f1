// A notification's subject shown as a card: its title, or its description when it has no
// title, beside its picture or colour.
#pragma once

#include "Views/Assistant/AssistantCollectionCellViewModel.h"

namespace ferrolin {

class AssistantSingleItemCollectionCellViewModel : public AssistantCollectionCellViewModel {
public:
    explicit AssistantSingleItemCollectionCellViewModel(const AssistantCollectionViewRow& row)
        : AssistantCollectionCellViewModel(row), subject(row.subject) {
        if (!content && subject)
            content = subject->description;
    }

    std::optional<AssistantSubject> subject;
};

} // namespace ferrolin
