// The feed of one item, as a deep link or a notification opens it: by its feed item id, or by
// its content id. The campaign token and the location only travel with it for analytics.
#pragma once

#include "Models/FeedSource.h"

namespace ferrolin {

class SingleItemFeedSource : public FeedSource {
public:
    struct Constants {
        static constexpr const char* singleItemFeedId = "SingleItemFeedId";
    };

    /// The item in `programId`; `program` is the session's current program, whose id the
    /// request carries.
    SingleItemFeedSource(qint64 programId, qint64 itemId, std::optional<QString> campaignToken,
                         std::optional<QString> location, bool isContentId,
                         std::optional<Program> program);

    /// "SingleItemFeedId_<programId>_<itemId>", with this source's own program id.
    QString identifier() const override;
    /// "feed/<itemId>" (with "/show_contents" for a content id) and the base query without
    /// paging or page size; the arguments are not used.
    QUrl url(const std::optional<QString>& newerThanId, const std::optional<QString>& olderThanId,
             int pageSize) const override;

    qint64 programId = 0;
    qint64 itemId = 0;
    bool isContentId = false;
    std::optional<QString> campaignToken;
    std::optional<QString> location;
};

} // namespace ferrolin
