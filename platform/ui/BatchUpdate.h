// A batch of changes to the data of a table or collection view, and where its rows or items
// go when it is applied.
//
// Deletions and reloads name the places before the change, insertions those after it, as the
// views' update calls do. A reloaded section or item is shown afresh: it keeps its place among
// the others but nothing of it is carried over.
#pragma once

#include "platform/ui/IndexPath.h"

#include <optional>
#include <set>
#include <vector>

namespace ui {

struct BatchUpdate {
    /// Where the sections and items before the change are after it.
    struct Mapping {
        /// By old section: its new index, or -1 when it is deleted.
        std::vector<int> sections;
        /// By old section and item: the item's new index in its new section, or -1 when it
        /// is deleted or reloaded or its section is.
        std::vector<std::vector<int>> items;

        /// The new place of an item that stays as it is; nothing for other items.
        std::optional<IndexPath> item(const IndexPath& before) const;
    };

    // Defaulted so that a batch can be written naming only the changes it has.
    std::set<int> insertedSections = {};
    std::set<int> deletedSections = {};
    std::set<int> reloadedSections = {};
    std::set<IndexPath> insertedItems = {};
    std::set<IndexPath> deletedItems = {};
    std::set<IndexPath> reloadedItems = {};

    bool empty() const;

    /// The mapping from a list of `countsBefore` items per section to one of `countsAfter`;
    /// nothing when the changes name a place that does not exist or do not account for the
    /// new counts (the counts of reloaded sections may change freely).
    std::optional<Mapping> mapping(const std::vector<int>& countsBefore,
                                   const std::vector<int>& countsAfter) const;
};

} // namespace ui
