/*
 * Checks the rectangle that makes an image cover its target in proportion, with the overflow split
 * evenly.
 */
#include "Extensions/ImageZR.h"

#include <gtest/gtest.h>

using ferrolin::ImageZR;

TEST(ImageZRTest, ImagesFillTheTargetCentred) {
    struct Case {
        QSizeF image;
        QSizeF target;
        std::optional<QRectF> drawn;
    };
    // The larger ratio is the scale: 300x100 into 100x50 takes 1/2, giving 150x50 at x = (100 -
    // 150) / 2 = -25.
    const std::vector<Case> cases = {
        {{200, 100}, {100, 100}, QRectF(-50, 0, 200, 100)},
        {{100, 200}, {100, 100}, QRectF(0, -50, 100, 200)},
        {{50, 50}, {100, 100}, QRectF(0, 0, 100, 100)},
        {{300, 100}, {100, 50}, QRectF(-25, 0, 150, 50)},
        {{0, 100}, {100, 100}, std::nullopt},
        {{100, 0}, {100, 100}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageZR::resizedDrawRect(c.image, c.target), c.drawn)
            << c.image.width() << "x" << c.image.height();
    }
}
