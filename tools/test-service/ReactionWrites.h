// What the member has liked and bookmarked during a run, in each program. Every answer for a
// program that shows a story shows it as written there: its liked and bookmarked flags and its
// count of likes, in every feed, list and single item; the member's bookmarks list gains the
// stories bookmarked in that program (newest first) and loses the ones taken back. A program's
// writes stay in that program: another program's answers show none of them.
#pragma once

#include "tools/test-service/TestService.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <vector>

namespace testservice {

class SeededItems;

class ReactionWrites {
public:
    /// Notes `request` when it is a like or a bookmark set ("POST") or taken back ("DELETE"), in
    /// the program it names; true when it was one.
    bool note(const RecordedRequest& request);
    /// `answer`, the answer to `request`, with the member's reactions in the program it names
    /// applied.
    void apply(const RecordedRequest& request, const SeededItems& items, QJsonObject& answer) const;

private:
    struct Reactions {
        std::map<qint64, bool> liked;      // by content id
        std::map<qint64, bool> bookmarked; // by content id
        std::vector<qint64> bookmarkOrder; // the bookmarked ones, the newest last
    };

    static void applyToItems(const Reactions& reactions, QJsonValueRef value);
    static void applyToBookmarks(const Reactions& reactions, const RecordedRequest& request,
                                 const SeededItems& items, QJsonObject& answer);

    std::map<QString, Reactions> byProgram_; // by program id
};

} // namespace testservice
