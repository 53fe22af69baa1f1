// The profile's "Recent Bookmarks": the first three bookmarked items, with "See All" whenever
// at least one row shows (the full list may be sorted differently, so it is always offered).
#pragma once

#include "Views/ShortList/ShortListViewModel.h"
#include "Views/ShortListItemsInitializable.h"

namespace ferrolin {

class BookmarkShortListViewModel : public ShortListViewModel {
public:
    /// `items` absent while the bookmarks load; the prompt only on the member's own profile.
    BookmarkShortListViewModel(std::optional<ContentShortListItems> items, bool isPersonal);

    bool moreButtonIsHidden() const override;
};

static_assert(ShortListItemsInitializable<BookmarkShortListViewModel>);

} // namespace ferrolin
