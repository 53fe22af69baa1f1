// How a filtered home feed loads older pages: by "older_than_id" (also for "standard") or not
// at all ("none").
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class FeedPagination {
    older_than_id,
    standard,
    none,
};

template <> struct RawValues<FeedPagination> {
    static constexpr RawValueTable<FeedPagination, 3> table = {
        "FeedPagination",
        {{
            {FeedPagination::older_than_id, u"older_than_id"},
            {FeedPagination::standard, u"standard"},
            {FeedPagination::none, u"none"},
        }}};
};

} // namespace ferrolin
