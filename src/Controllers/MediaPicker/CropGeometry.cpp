/*
 * Works out crop boxes for a picture from its size and a preset. ratio turns the preset into width
 * over height, initialCropRect makes the largest centred box of that shape, and moved shifts a box
 * while holding it against the picture's edges. Nothing is stored between calls.
 */
#include "Controllers/MediaPicker/CropGeometry.h"

#include <algorithm>
#include <cmath>

namespace ferrolin {

QString CropGeometry::title(CropAspectRatioPreset preset) {
    switch (preset) {
    case CropAspectRatioPreset::original:
        return QStringLiteral("Original");
    case CropAspectRatioPreset::square:
        return QStringLiteral("Square");
    case CropAspectRatioPreset::preset3x2:
        return QStringLiteral("3:2");
    case CropAspectRatioPreset::preset5x3:
        return QStringLiteral("5:3");
    case CropAspectRatioPreset::preset4x3:
        return QStringLiteral("4:3");
    case CropAspectRatioPreset::preset5x4:
        return QStringLiteral("5:4");
    case CropAspectRatioPreset::preset7x5:
        return QStringLiteral("7:5");
    case CropAspectRatioPreset::preset16x9:
        return QStringLiteral("16:9");
    }
    return {};
}

double CropGeometry::ratio(CropAspectRatioPreset preset, const QSize& imageSize) {
    // An empty size could mean dividing by a zero height, so it counts as square.
    if (imageSize.isEmpty())
        return 1;
    const double own = double(imageSize.width()) / imageSize.height();
    double landscape = 1;
    switch (preset) {
    case CropAspectRatioPreset::original:
        return own;
    case CropAspectRatioPreset::square:
        return 1;
    case CropAspectRatioPreset::preset3x2:
        landscape = 3.0 / 2;
        break;
    case CropAspectRatioPreset::preset5x3:
        landscape = 5.0 / 3;
        break;
    case CropAspectRatioPreset::preset4x3:
        landscape = 4.0 / 3;
        break;
    case CropAspectRatioPreset::preset5x4:
        landscape = 5.0 / 4;
        break;
    case CropAspectRatioPreset::preset7x5:
        landscape = 7.0 / 5;
        break;
    case CropAspectRatioPreset::preset16x9:
        landscape = 16.0 / 9;
        break;
    }
    // For 3:2, a 3000 by 4000 picture gets 2:3, about 0.67; a picture as wide as it is tall keeps
    // 1.5.
    return imageSize.height() > imageSize.width() ? 1 / landscape : landscape;
}

QRect CropGeometry::initialCropRect(CropAspectRatioPreset preset, const QSize& imageSize) {
    if (imageSize.isEmpty())
        return {};
    const double shape = ratio(preset, imageSize);
    int width = imageSize.width();
    int height = int(std::lround(width / shape));
    // Full width is tried first. A square on 4000 by 3000 would be 4000 high, so the height
    // becomes 3000 and the width follows, giving 3000 by 3000 at left 500.
    if (height > imageSize.height()) {
        height = imageSize.height();
        width = int(std::lround(height * shape));
    }
    width = std::clamp(width, 1, imageSize.width());
    height = std::clamp(height, 1, imageSize.height());
    return QRect((imageSize.width() - width) / 2, (imageSize.height() - height) / 2, width, height);
}

QRect CropGeometry::moved(const QRect& box, const QPoint& offset, const QSize& imageSize) {
    QRect result = box.translated(offset);
    // A box 40 wide in a picture 100 wide stops at left 60. For a box wider than the picture, max
    // raises the negative limit to 0, as std::clamp needs its bounds in order.
    result.moveLeft(std::clamp(result.left(), 0, std::max(0, imageSize.width() - box.width())));
    result.moveTop(std::clamp(result.top(), 0, std::max(0, imageSize.height() - box.height())));
    return result;
}

} // namespace ferrolin
