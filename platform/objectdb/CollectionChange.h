// What changed in an observed collection (a query result or a list) between two deliveries.
//
// Indices follow one rule: `deletions` are positions in the collection as the observer last
// saw it; `insertions` and `modifications` are positions in the collection as it is now.
// Applying the deletions (from the highest index down) and then the insertions (from the
// lowest up) to the old collection gives the new one. A record that moved is reported as a
// deletion at its old position and an insertion at its new one; a record that stayed in
// place and changed (one of its properties or lists) is a modification.
#pragma once

#include <QString>
#include <vector>

namespace objectdb {

struct CollectionChange {
    enum class Kind {
        Initial, ///< the first delivery after observing; no indices
        Update,  ///< at least one index list is not empty
        Error,   ///< the collection could not be evaluated; no further deliveries follow
    };

    Kind kind = Kind::Initial;
    std::vector<int> deletions;
    std::vector<int> insertions;
    std::vector<int> modifications;
    QString errorMessage;

    bool isEmpty() const {
        return deletions.empty() && insertions.empty() && modifications.empty();
    }

    /// The update from the old to the new contents. Each element is identified by its record
    /// id; `versions` change whenever the record is written. Equal ids are matched in order of
    /// occurrence, and the longest run of matched records that kept their relative order stays
    /// in place; every other matched record counts as moved.
    static CollectionChange between(const std::vector<qint64>& oldIds,
                                    const std::vector<qint64>& oldVersions,
                                    const std::vector<qint64>& newIds,
                                    const std::vector<qint64>& newVersions);
};

} // namespace objectdb
