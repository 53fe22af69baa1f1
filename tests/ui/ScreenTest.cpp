/*
 * Checks the facts reported for the screen, first as the system gives them and then with an
 * override in their place.
 */
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

using ui::Screen;
using ui::ScreenFacts;

TEST(ScreenTest, ReportsThePhoneSizedWindowAsTheScreen) {
    const ScreenFacts facts = Screen::system();
    EXPECT_EQ(facts.size, QSizeF(375, 667));
    EXPECT_GT(facts.scale, 0);
    EXPECT_EQ(facts.nativeWidth, static_cast<int>(std::floor(375 * facts.scale)));
}

TEST(ScreenTest, AnOverrideReplacesEveryFactUntilReset) {
    ScreenFacts phone;
    phone.size = QSizeF(414, 736);
    phone.scale = 3;
    phone.nativeWidth = 1242;
    Screen::setOverride(phone);
    // Copied so that the override is already removed when the checks below run.
    const ScreenFacts current = Screen::current();
    Screen::resetOverride();
    EXPECT_EQ(current.size, QSizeF(414, 736));
    EXPECT_EQ(current.scale, 3);
    EXPECT_EQ(current.nativeWidth, 1242);
    EXPECT_EQ(Screen::current().size, QSizeF(375, 667));
}
