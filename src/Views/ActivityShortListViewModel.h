// "Recent activity": the first three of a member's own posts, with the prompt to post
// something in its empty state when the list is the member's own.
#pragma once

#include "Views/ShortList/ShortListViewModel.h"
#include "Views/ShortListItemsInitializable.h"

namespace ferrolin {

class ActivityShortListViewModel : public ShortListViewModel {
public:
    /// `items` absent while the posts load.
    ActivityShortListViewModel(std::optional<ContentShortListItems> items, bool showsEmptyPrompt);
};

static_assert(ShortListItemsInitializable<ActivityShortListViewModel>);

} // namespace ferrolin
