// Where a batch of inserts, deletes and reloads sends the sections and items of a list, and
// which batches do not match the counts they lead to.
#include "platform/ui/BatchUpdate.h"

#include <gtest/gtest.h>

namespace {

using ui::BatchUpdate;
using ui::IndexPath;

// Runs a table of batches through mapping(), together with the item counts before and after, to
// see where old sections and items end up. Each row holds the inputs and the whole expected
// answer. A row with empty `sections` is a batch that must be refused, and there the test checks
// only that no mapping comes back. A second test looks up single items through the mapping's
// item(), which joins the move of the section with the move inside it.
struct BatchCase {
    const char* name;
    BatchUpdate changes;
    std::vector<int> countsBefore;
    std::vector<int> countsAfter;
    /// The expected mapping (new section by old one; new item by old section and item), or
    /// nothing when the batch must be refused.
    std::optional<std::vector<int>> sections;
    // One inner list per old section, giving new indexes within the section, with -1 for an item
    // that is deleted or reloaded. A deleted or reloaded section has an empty list.
    std::vector<std::vector<int>> items;
};

IndexPath at(int section, int item) {
    return IndexPath{section, item};
}

const std::vector<BatchCase>& cases() {
    // In the third row, items 1 and 2 of four go, and new items take places 0 and 3 of the result.
    // The survivors, 0 and 3, fill the remaining places in order, 1 and 2, hence {1, -1, -1, 2}.
    static const std::vector<BatchCase> all = {
        {"nothing changes", {}, {2, 1}, {2, 1}, std::vector{0, 1}, {{0, 1}, {0}}},
        {"an insert shifts the items after it",
         {.insertedItems = {at(0, 1)}},
         {3},
         {4},
         std::vector{0},
         {{0, 2, 3}}},
        {"deletes name old places, inserts new ones",
         {.insertedItems = {at(0, 0), at(0, 3)}, .deletedItems = {at(0, 1), at(0, 2)}},
         {4},
         {4},
         std::vector{0},
         {{1, -1, -1, 2}}},
        {"a reloaded item keeps its place but is not carried over",
         {.reloadedItems = {at(0, 1)}},
         {3},
         {3},
         std::vector{0},
         {{0, -1, 2}}},
        {"deleting an item that is reloaded too deletes it",
         {.deletedItems = {at(0, 0)}, .reloadedItems = {at(0, 0)}},
         {2},
         {1},
         std::vector{0},
         {{-1, 0}}},
        {"sections: a delete and an insert move the rest",
         {.insertedSections = {0}, .deletedSections = {1}},
         {1, 2, 1},
         {3, 1, 1},
         std::vector{1, -1, 2},
         {{0}, {}, {0}}},
        {"items of a deleted section need not add up",
         {.deletedSections = {0}, .deletedItems = {at(0, 5)}},
         {2, 1},
         {1},
         std::vector{-1, 0},
         {{}, {0}}},
        {"inserts into a section that moved use its new index",
         {.insertedSections = {0}, .insertedItems = {at(1, 0)}},
         {1},
         {4, 2},
         std::vector{1},
         {{1}}},
        {"a reloaded section may change its count freely",
         {.reloadedSections = {0}},
         {2, 1},
         {5, 1},
         std::vector{0, 1},
         {{}, {0}}},
        {"refused: counts that do not add up", {.insertedItems = {at(0, 0)}}, {2}, {2}, {}, {}},
        {"refused: section count that does not add up",
         {.deletedSections = {0}},
         {1, 1},
         {1, 1},
         {},
         {}},
        {"refused: deleting an item that is not there",
         {.insertedItems = {at(0, 0)}, .deletedItems = {at(0, 5)}},
         {2},
         {2},
         {},
         {}},
        {"refused: reloading an item that is not there",
         {.reloadedItems = {at(0, -1)}},
         {2},
         {2},
         {},
         {}},
        {"refused: inserting past the new end",
         {.insertedItems = {at(0, 3)}, .deletedItems = {at(0, 0)}},
         {3},
         {3},
         {},
         {}},
        {"refused: a section out of range",
         {.insertedSections = {3}, .deletedSections = {0}},
         {1, 1},
         {1, 1},
         {},
         {}},
    };
    return all;
}

TEST(BatchUpdateTest, MapsOldPlacesToNewOnesOrRefusesTheBatch) {
    for (const BatchCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto mapping = c.changes.mapping(c.countsBefore, c.countsAfter);
        // Once both sides agree, having a mapping implies having an expected one, so `*c.sections`
        // can be dereferenced below. A mismatch ends the test at this row.
        ASSERT_EQ(mapping.has_value(), c.sections.has_value());
        if (!mapping)
            continue;
        EXPECT_EQ(mapping->sections, *c.sections);
        EXPECT_EQ(mapping->items, c.items);
    }
}

TEST(BatchUpdateTest, AnItemsNewPlaceCombinesItsSectionsAndItsIndex) {
    BatchUpdate changes;
    changes.insertedSections = {0};
    changes.insertedItems = {at(1, 0)};
    changes.reloadedItems = {at(0, 1)};
    // Old section 0 becomes section 1 behind an empty new one, and the insert at its front takes
    // its count from 2 to 3. Old item 0 therefore lands at section 1, item 1.
    const auto mapping = changes.mapping({2}, {0, 3});
    ASSERT_TRUE(mapping);
    EXPECT_EQ(mapping->item(at(0, 0)), at(1, 1));
    EXPECT_EQ(mapping->item(at(0, 1)), std::nullopt); // reloaded
    EXPECT_EQ(mapping->item(at(0, 2)), std::nullopt); // never there
    // Lookups take old paths: section 1 exists after the batch but not before it.
    EXPECT_EQ(mapping->item(at(1, 0)), std::nullopt);
    EXPECT_EQ(mapping->item(at(-1, 0)), std::nullopt);
}

} // namespace
