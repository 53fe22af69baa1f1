// How a filtered home feed loads older pages: by "older_than_id" (also for "standard") or not
// at all ("none").
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class FeedPagination {
    older_than_id,
    standard,
    none,
};

/// The service's text of `pagination`, e.g. "older_than_id".
QString rawValue(FeedPagination pagination);
/// The mode whose text is exactly `raw`, or nothing.
std::optional<FeedPagination> feedPaginationFromRawValue(const QString& raw);

} // namespace ferrolin
