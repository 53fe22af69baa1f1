// The crop view's aspect-ratio presets, in the order it lists them. `original` keeps the
// picture's own shape; the others are width to height along the picture's longer side.
#pragma once

namespace ferrolin {

enum class CropAspectRatioPreset {
    original = 0,
    square = 1,
    preset3x2 = 2,
    preset5x3 = 3,
    preset4x3 = 4,
    preset5x4 = 5,
    preset7x5 = 6,
    preset16x9 = 7
};

} // namespace ferrolin
