#include "Views/XToTextButton.h"

#include <gtest/gtest.h>

using Constants = ferrolin::XToTextButton::Constants;

TEST(XToTextButtonTest, FixedValuesOfTheAnimationsAndTheExpandedWidth) {
    EXPECT_EQ(Constants::animationDuration, 0.5);
    EXPECT_EQ(Constants::animationTextDuration, 0.15);
    EXPECT_EQ(Constants::titleLabelSideMargin, 10);
    EXPECT_EQ(Constants::expandedWidth(80), 100);
    EXPECT_EQ(Constants::expandedWidth(0), 20);
    // The title fades in from 0.35 s and is fully shown when the width change ends.
    EXPECT_DOUBLE_EQ(Constants::titleFadeInDelay, 0.35);
    EXPECT_DOUBLE_EQ(Constants::titleFadeInDelay + Constants::animationTextDuration,
                     Constants::animationDuration);
}
