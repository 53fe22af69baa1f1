/*
 * Computes the difference between two versions of a collection in three passes. Equal ids are
 * first paired between old and new contents, then the longest increasing run of the paired new
 * positions picks the records that stay, and flags over both sides finally turn into index lists.
 * Each version vector must be as long as its id vector, since it is indexed by the same positions
 * without a check.
 */
#include "platform/objectdb/CollectionChange.h"

#include <QHash>
#include <algorithm>

namespace objectdb {

namespace {

/// Indices (into `values`) of one longest strictly increasing subsequence, in order.
std::vector<int> longestIncreasingRun(const std::vector<int>& values) {
    // For values 1, 2, 0 the tails grow to indices 0, 1; then value 0 replaces the first tail,
    // giving 2, 1. Walking back from the last tail, index 1, through `previous` still yields the
    // run 0, 1.
    std::vector<int> tailIndex; // tailIndex[k]: index of the smallest tail of a run of k+1
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < int(values.size()); ++i) {
        // The search needs the tails' values in ascending order, which each replacement keeps.
        // Taking the first tail not below the value makes the run strictly increasing.
        auto position =
            std::lower_bound(tailIndex.begin(), tailIndex.end(), values[i],
                             [&](int index, int value) { return values[index] < value; });
        if (position != tailIndex.begin())
            previous[i] = *(position - 1);
        if (position == tailIndex.end())
            tailIndex.push_back(i);
        else
            *position = i;
    }
    std::vector<int> run;
    for (int i = tailIndex.empty() ? -1 : tailIndex.back(); i != -1; i = previous[i])
        run.push_back(i);
    std::reverse(run.begin(), run.end());
    return run;
}

} // namespace

CollectionChange CollectionChange::between(const std::vector<qint64>& oldIds,
                                           const std::vector<qint64>& oldVersions,
                                           const std::vector<qint64>& newIds,
                                           const std::vector<qint64>& newVersions) {
    // Match the k-th occurrence of an id in the old contents with its k-th occurrence in the
    // new contents.
    QHash<qint64, std::vector<int>> oldPositions;
    for (int i = 0; i < int(oldIds.size()); ++i)
        oldPositions[oldIds[i]].push_back(i);
    QHash<qint64, int> used;
    std::vector<int> newForOld(oldIds.size(), -1);
    std::vector<bool> newMatched(newIds.size(), false);
    for (int j = 0; j < int(newIds.size()); ++j) {
        auto found = oldPositions.find(newIds[j]);
        if (found == oldPositions.end())
            continue;
        // Starts at 0 for an id not seen before. With old ids 7, 7 and new ids 7, 7, 7, the third
        // finds no partner and becomes an insertion.
        int& next = used[newIds[j]];
        if (next < int(found->size())) {
            newForOld[(*found)[next]] = j;
            newMatched[j] = true;
            ++next;
        }
    }

    // Matched pairs in old order; those outside the longest run that keeps its order moved.
    std::vector<int> matchedOld;
    std::vector<int> matchedNew;
    for (int i = 0; i < int(oldIds.size()); ++i) {
        if (newForOld[i] >= 0) {
            matchedOld.push_back(i);
            matchedNew.push_back(newForOld[i]);
        }
    }
    // Old ids 4, 5, 6 becoming 6, 4, 5 give new positions 1, 2, 0: 4 and 5 stay, while 6 is
    // deleted at 2 and inserted at 0.
    std::vector<bool> stays(matchedOld.size(), false);
    for (int k : longestIncreasingRun(matchedNew))
        stays[k] = true;

    CollectionChange change;
    change.kind = Kind::Update;
    std::vector<bool> deleted(oldIds.size(), true);
    std::vector<bool> inserted(newIds.size(), true);
    for (int k = 0; k < int(matchedOld.size()); ++k) {
        // A moved record keeps both flags set, so a changed version adds no modification for it.
        if (!stays[k])
            continue;
        deleted[matchedOld[k]] = false;
        inserted[matchedNew[k]] = false;
        if (oldVersions[matchedOld[k]] != newVersions[matchedNew[k]])
            change.modifications.push_back(matchedNew[k]);
    }
    for (int i = 0; i < int(oldIds.size()); ++i) {
        if (deleted[i])
            change.deletions.push_back(i);
    }
    for (int j = 0; j < int(newIds.size()); ++j) {
        if (inserted[j])
            change.insertions.push_back(j);
    }
    std::sort(change.modifications.begin(), change.modifications.end());
    return change;
}

} // namespace objectdb
