/*
 * Works out where sections and items land after a batch of changes, and rejects a batch that does
 * not fit the counts. mapping checks and maps the sections first, then does the same for the items
 * of each section that stays. Both levels share positions, which hands out the new indices in
 * order.
 */
#include "platform/ui/BatchUpdate.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {

bool inRange(const std::set<int>& indices, int count) {
    // The set is sorted, so its two ends speak for the rest. An empty set passes even when count
    // is 0.
    return indices.empty() || (*indices.begin() >= 0 && *indices.rbegin() < count);
}

/// The indices of `section`'s items in `items` (ordered by section, then index).
std::set<int> indicesIn(const std::set<IndexPath>& items, int section) {
    std::set<int> indices;
    // Starting from the smallest int also picks up negative item indices, which inRange can then
    // reject.
    for (auto it = items.lower_bound(IndexPath{section, std::numeric_limits<int>::min()});
         it != items.end() && it->section == section; ++it)
        indices.insert(it->item);
    return indices;
}

/// Where each of `countBefore` entries goes when `deleted` (old indices) leave and
/// `inserted` (new indices) arrive: its new index, or -1 when it is deleted.
std::vector<int> positions(int countBefore, const std::set<int>& deleted,
                           const std::set<int>& inserted) {
    // With 4 entries, deleted {1} and inserted {0}, the result is 1, -1, 2, 3: new place 0 is left
    // to the insertion and old entry 1 takes no place.
    std::vector<int> map(std::max(0, countBefore), -1);
    int next = 0;
    for (int old = 0; old < countBefore; ++old) {
        if (deleted.contains(old))
            continue;
        while (inserted.contains(next))
            ++next;
        map[old] = next++;
    }
    return map;
}

} // namespace

std::optional<IndexPath> BatchUpdate::Mapping::item(const IndexPath& before) const {
    if (before.section < 0 || before.section >= int(items.size()))
        return std::nullopt;
    const std::vector<int>& inSection = items[before.section];
    // The list of a deleted or reloaded section is empty, so the size test turns its items away.
    if (before.item < 0 || before.item >= int(inSection.size()) || inSection[before.item] < 0)
        return std::nullopt;
    return IndexPath{sections[before.section], inSection[before.item]};
}

bool BatchUpdate::empty() const {
    return insertedSections.empty() && deletedSections.empty() && reloadedSections.empty() &&
           insertedItems.empty() && deletedItems.empty() && reloadedItems.empty();
}

std::optional<BatchUpdate::Mapping>
BatchUpdate::mapping(const std::vector<int>& countsBefore,
                     const std::vector<int>& countsAfter) const {
    const int sectionsBefore = int(countsBefore.size());
    const int sectionsAfter = int(countsAfter.size());
    // These checks come before any indexing. From 3 sections, deleting 1 and inserting 2 must give
    // 4.
    if (!inRange(deletedSections, sectionsBefore) || !inRange(reloadedSections, sectionsBefore) ||
        !inRange(insertedSections, sectionsAfter) ||
        sectionsBefore - int(deletedSections.size()) + int(insertedSections.size()) !=
            sectionsAfter)
        return std::nullopt;
    Mapping mapping;
    mapping.sections = positions(sectionsBefore, deletedSections, insertedSections);
    mapping.items.resize(sectionsBefore);
    for (int old = 0; old < sectionsBefore; ++old) {
        const int now = mapping.sections[old];
        // Leaves the section's item list empty and its item changes unchecked.
        if (now < 0 || reloadedSections.contains(old))
            continue;
        const std::set<int> deleted = indicesIn(deletedItems, old);
        const std::set<int> reloaded = indicesIn(reloadedItems, old);
        const std::set<int> inserted = indicesIn(insertedItems, now);
        const int before = countsBefore[old];
        // The section check above guarantees that now is a valid index here.
        const int after = countsAfter[now];
        if (!inRange(deleted, before) || !inRange(reloaded, before) || !inRange(inserted, after) ||
            before - int(deleted.size()) + int(inserted.size()) != after)
            return std::nullopt;
        std::vector<int>& items = mapping.items[old];
        items = positions(before, deleted, inserted);
        // Marked after positions has run, so a reloaded item still takes up its place: reloading
        // item 1 of 3 gives 0, -1, 2.
        for (int item : reloaded)
            items[item] = -1;
    }
    return mapping;
}

} // namespace ui
