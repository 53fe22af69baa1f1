/*
 * Checks the screen comparison on small pictures painted in code, so no reference files are
 * needed. One drawing serves as the reference, and variants of it, from faint noise to a missing
 * label, are compared with it for a pass or a fail. A second test holds the difference picture
 * against the count and bounds of the same comparison.
 */
#include "ScreenComparison.h"

#include <QFont>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

/// A small screen: a label over a filled button, on white.
QImage screen(QPoint buttonAt = QPoint(40, 70), bool withLabel = true) {
    QImage image(200, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (withLabel) {
        QFont font;
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(QColor(0x33, 0x33, 0x33));
        painter.drawText(QRect(20, 20, 160, 24), Qt::AlignLeft, QStringLiteral("Continue"));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1e, 0x6b, 0xd6));
    // With corners of radius 8, 20 of the 36 rows have straight ends. A move of one point to the
    // right therefore changes at least 40 pixels, above the 24 tolerated.
    painter.drawRoundedRect(QRectF(buttonAt, QSizeF(120, 36)), 8, 8);
    return image;
}

/// `image` with every channel nudged a little, as text and edges drawn again come out, and a
/// few stray pixels changed outright.
QImage withAntialiasingNoise(QImage image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Runs from -15 to 15, well within the channel threshold of 40, and repeats
            // identically on each run; at (10, 5) it is 135 % 31 - 15 = -4.
            const int nudge = (x * 7 + y * 13) % 31 - 15;
            const auto nudged = [nudge](int channel) {
                return std::clamp(channel + nudge, 0, 255);
            };
            image.setPixel(x, y,
                           qRgb(nudged(qRed(pixel)), nudged(qGreen(pixel)), nudged(qBlue(pixel))));
        }
    // Eight pixels, from (10, 5) to (171, 96), all inside the image and fewer than the 24
    // tolerated.
    for (int stray = 0; stray < 8; ++stray)
        image.setPixel(10 + stray * 23, 5 + stray * 13, qRgb(0, 0, 0));
    return image;
}

// The same size as screen(), so it has to fail by its pixels and not by its size.
QImage blank() {
    QImage image(200, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

struct Case {
    const char* name;
    std::function<QImage()> drawn;
    bool passes;
};

TEST(ScreenComparison, PassesNoiseAndFailsWhatAMemberWouldSee) {
    const QImage reference = screen();
    const Case cases[] = {
        {"identical", [] { return screen(); }, true},
        {"antialiasing noise", [] { return withAntialiasingNoise(screen()); }, true},
        {"label missing", [] { return screen(QPoint(40, 70), false); }, false},
        {"button moved by one point", [] { return screen(QPoint(41, 70)); }, false},
        {"button moved down by one point", [] { return screen(QPoint(40, 71)); }, false},
        {"blank", [] { return blank(); }, false},
        {"another size", [] { return screen().copy(0, 0, 200, 100); }, false},
    };
    for (const Case& example : cases) {
        const screens::ScreenDifference difference =
            screens::compareScreens(reference, example.drawn());
        // "another size" fails with 0 differing pixels in its message, since no pixels are
        // compared then.
        EXPECT_EQ(difference.withinTolerance(), example.passes)
            << example.name << ": " << difference.differingPixels << " pixels differ";
    }
}

TEST(ScreenComparison, TheDifferencePictureMarksOnlyWhatDiffers) {
    const QImage reference = screen();
    const QImage moved = screen(QPoint(44, 70));
    const screens::ScreenDifference difference = screens::compareScreens(reference, moved);
    const QImage picture = screens::differencePicture(reference, moved);
    ASSERT_EQ(picture.size(), reference.size());
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            red += picture.pixel(x, y) == qRgb(255, 0, 0);
    // Unchanged pixels are painted grey, with three equal channels, so none of them can be taken
    // for red.
    EXPECT_EQ(red, difference.differingPixels);
    // The button's left and right edges moved; the label did not.
    EXPECT_EQ(difference.bounds.left(), 40);
    // The label is drawn in rows 20 to 43, so a top of 70 or more shows that none of it was
    // counted.
    EXPECT_GE(difference.bounds.top(), 70);
}

} // namespace
