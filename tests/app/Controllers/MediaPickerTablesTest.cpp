// The picker's arithmetic as tables: a video's length as the grid shows it, the crop box of
// each aspect-ratio preset, and the preheating band's difference and asset lookup.
#include "Controllers/MediaPicker/CropGeometry.h"
#include "Controllers/MediaPicker/ZRPhotoSelectionCell.h"
#include "Views/ZRAAPLImagePreheater.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

TEST(MediaPickerTables, DurationsReadAsMinutesAndTwoDigitSecondsAtLeastOneSecond) {
    // Fractions are cut, not rounded: 59.9 reads as 0:59. Anything below one second is raised to
    // 0:01. There is no hours part, so 3725 seconds, which is 62 times 60 plus 5, reads as 62:05.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0:01"},  {0.4, "0:01"},   {1.0, "0:01"},  {5.4, "0:05"},   {59.9, "0:59"},
        {60.0, "1:00"}, {125.7, "2:05"}, {600, "10:00"}, {3725, "62:05"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ZRPhotoSelectionCell::formattedDuration(seconds), QString::fromLatin1(text))
            << seconds;
}

TEST(MediaPickerTables, EachPresetGivesTheLargestCentredBoxOfItsShape) {
    struct Case {
        CropAspectRatioPreset preset;
        QSize image;
        QRect box;
    };
    // Both pictures have sides in the ratio 4 to 3, so the 4x3 preset covers the whole landscape
    // one.
    const QSize landscape(1536, 1152);
    const QSize portrait(1152, 1536);
    // The box fills one side and is centred along the other. For 16x9 on landscape the height is
    // 1536 * 9 / 16 = 864, and (1152 - 864) / 2 = 144 is left above. On a portrait picture the
    // ratio is turned, so 3x2 gives 1024 by 1536. Results are whole pixels: 5x3 needs a height of
    // 921.6 and gets 922, with 115 above it.
    const Case cases[] = {
        {CropAspectRatioPreset::original, landscape, {0, 0, 1536, 1152}},
        {CropAspectRatioPreset::square, landscape, {192, 0, 1152, 1152}},
        {CropAspectRatioPreset::square, portrait, {0, 192, 1152, 1152}},
        {CropAspectRatioPreset::preset3x2, landscape, {0, 64, 1536, 1024}},
        {CropAspectRatioPreset::preset3x2, portrait, {64, 0, 1024, 1536}},
        {CropAspectRatioPreset::preset5x3, landscape, {0, 115, 1536, 922}},
        {CropAspectRatioPreset::preset4x3, landscape, {0, 0, 1536, 1152}},
        {CropAspectRatioPreset::preset5x4, landscape, {48, 0, 1440, 1152}},
        {CropAspectRatioPreset::preset7x5, landscape, {0, 27, 1536, 1097}},
        {CropAspectRatioPreset::preset16x9, landscape, {0, 144, 1536, 864}},
        {CropAspectRatioPreset::preset16x9, portrait, {144, 0, 864, 1536}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CropGeometry::initialCropRect(c.preset, c.image), c.box)
            << CropGeometry::title(c.preset).toStdString() << " on " << c.image.width() << "x"
            << c.image.height();
    // Moving by 500 would put the left edge at 692, but 1536 - 1152 = 384 is the furthest it can
    // go. The box is as tall as the picture, so the -40 has no effect.
    EXPECT_EQ(CropGeometry::moved({192, 0, 1152, 1152}, {500, -40}, landscape),
              QRect(384, 0, 1152, 1152))
        << "a box is kept inside the picture";
}

TEST(MediaPickerTables, ThePreheatBandsDifferenceIsTheStripsThatCameAndWent) {
    using Rects = std::vector<QRectF>;
    struct Case {
        QRectF before;
        QRectF after;
        Rects added;
        Rects removed;
    };
    // Bands that overlap yield just the strips: going from 0..1000 to 400..1400 adds 1000..1400
    // and removes 0..400. Bands that don't meet are reported whole. The first row starts from an
    // empty band, which counts as not meeting, so one empty rectangle is reported as removed.
    const Case cases[] = {
        {{}, {0, 0, 375, 1334}, {{0, 0, 375, 1334}}, {{}}},
        {{0, 0, 375, 1000}, {0, 400, 375, 1000}, {{0, 1000, 375, 400}}, {{0, 0, 375, 400}}},
        {{0, 400, 375, 1000}, {0, 0, 375, 1000}, {{0, 0, 375, 400}}, {{0, 1000, 375, 400}}},
        {{0, 0, 375, 100}, {0, 500, 375, 100}, {{0, 500, 375, 100}}, {{0, 0, 375, 100}}},
    };
    for (const Case& c : cases) {
        Rects added;
        Rects removed;
        // The callback for removed strips comes before the one for added strips, the reverse of
        // the order in Case.
        ZRAAPLImagePreheater::computeDifferenceBetweenRect(
            c.before, c.after, [&](const QRectF& r) { removed.push_back(r); },
            [&](const QRectF& r) { added.push_back(r); });
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(removed, c.removed);
    }

    ZRAAPLImagePreheater::Assets two(2);
    two[0].localIdentifier = u"/a.png"_qs;
    two[1].localIdentifier = u"/b.png"_qs;
    auto assets = std::make_shared<const ZRAAPLImagePreheater::Assets>(two);
    const ZRAAPLImagePreheater preheater({}, assets, {100, 100});
    // No index paths give no result at all, rather than an empty list.
    EXPECT_FALSE(preheater.assetsAtIndexPaths({}));
    // The result follows the order of the paths asked for, not that of the assets: item 1 comes
    // first, item 2 doesn't exist among two assets, and item 0 comes last.
    const auto found = preheater.assetsAtIndexPaths({{0, 1}, {0, 2}, {0, 0}});
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u) << "past the end is skipped";
    EXPECT_EQ((*found)[0].localIdentifier, u"/b.png"_qs);
    EXPECT_EQ((*found)[1].localIdentifier, u"/a.png"_qs);
}

} // namespace
