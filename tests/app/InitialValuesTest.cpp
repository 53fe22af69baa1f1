// The values that new instances start from, before anything is set on them.
#include "API/ZRAPIError.h"
#include "Models/ChannelObject.h"
#include "Models/FeedItemObject.h"

#include <gtest/gtest.h>

using namespace ferrolin;

// Default construction has to give defined values without a store being opened. A new error has
// status -1 and no verdict on being fatal, which differs from a definite "not fatal".
TEST(InitialValuesTest, NewErrorsAndRecordsStartEmpty) {
    const ZRAPIError error;
    EXPECT_EQ(error.status(), -1);
    EXPECT_FALSE(error.isFatal().has_value());

    // Two records are made so that the check further down can tell separate item lists from a
    // shared one.
    ChannelObject first;
    ChannelObject second;
    for (const ChannelObject* channel : {&first, &second}) {
        EXPECT_EQ(channel->id(), 0);
        EXPECT_EQ(channel->index(), 0);
        EXPECT_EQ(channel->followerCount(), 0);
        EXPECT_EQ(channel->name(), "");
        // Path and date start as missing, not as empty text or a zero date, while the name starts
        // as an empty text.
        EXPECT_FALSE(channel->backgroundImagePath().has_value());
        EXPECT_FALSE(channel->lastPublishedAt().has_value());
        EXPECT_FALSE(channel->following());
        EXPECT_FALSE(channel->isDefault());
        EXPECT_TRUE(channel->items().isEmpty());
    }
    // Each record has its own list.
    first.items().append(FeedItemObject(7, "{}").object());
    EXPECT_EQ(first.items().count(), 1);
    EXPECT_TRUE(second.items().isEmpty());

    const FeedItemObject item;
    EXPECT_EQ(item.id(), 0);
    EXPECT_EQ(item.likesCount(), 0);
    // Joined with "or", so a single flag that starts as true fails the check.
    EXPECT_FALSE(item.viewed() || item.liked() || item.bookmarked() || item.shared());
    EXPECT_TRUE(item.json().isEmpty());
    EXPECT_EQ(item.sharedSocialNetworks().count(), 0);
}
