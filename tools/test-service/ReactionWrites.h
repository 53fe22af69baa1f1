// What the member has liked and bookmarked during a run. Every answer that shows a story shows
// it as written: its liked and bookmarked flags and its count of likes, in every feed, list and
// single item; the member's bookmarks list gains the stories bookmarked (newest first) and loses
// the ones taken back.
#pragma once

#include "tools/test-service/TestService.h"

#include <QJsonObject>

#include <map>
#include <vector>

namespace testservice {

class SeededItems;

class ReactionWrites {
public:
    /// Notes `request` when it is a like or a bookmark set ("POST") or taken back ("DELETE");
    /// true when it was one.
    bool note(const RecordedRequest& request);
    /// `answer`, the answer to `request`, with the member's reactions applied.
    void apply(const RecordedRequest& request, const SeededItems& items, QJsonObject& answer) const;

private:
    void applyToItems(QJsonValueRef value) const;
    void applyToBookmarks(const RecordedRequest& request, const SeededItems& items,
                          QJsonObject& answer) const;

    std::map<qint64, bool> liked_;      // by content id
    std::map<qint64, bool> bookmarked_; // by content id
    std::vector<qint64> bookmarkOrder_; // the bookmarked ones, the newest last
};

} // namespace testservice
