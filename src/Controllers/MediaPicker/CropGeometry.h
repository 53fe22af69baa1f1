// The arithmetic of the crop view: the crop box a preset gives a picture, and moving a box
// inside the picture. All in the picture's pixels.
#pragma once

#include "Controllers/MediaPicker/CropAspectRatioPreset.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace ferrolin {

class CropGeometry {
public:
    CropGeometry() = delete;

    static constexpr std::array<CropAspectRatioPreset, 8> presets = {
        CropAspectRatioPreset::original,  CropAspectRatioPreset::square,
        CropAspectRatioPreset::preset3x2, CropAspectRatioPreset::preset5x3,
        CropAspectRatioPreset::preset4x3, CropAspectRatioPreset::preset5x4,
        CropAspectRatioPreset::preset7x5, CropAspectRatioPreset::preset16x9};

    /// "Original", "Square", "3:2" ...
    static QString title(CropAspectRatioPreset preset);
    /// Width over height of the preset's box for a picture of `imageSize`; a portrait picture
    /// turns the preset upright (3:2 becomes 2:3).
    static double ratio(CropAspectRatioPreset preset, const QSize& imageSize);
    /// The largest box of the preset's shape, centred in the picture.
    static QRect initialCropRect(CropAspectRatioPreset preset, const QSize& imageSize);
    /// `box` moved by `offset`, kept inside the picture.
    static QRect moved(const QRect& box, const QPoint& offset, const QSize& imageSize);
};

} // namespace ferrolin
