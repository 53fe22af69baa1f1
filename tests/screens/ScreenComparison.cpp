/*
 * Compares two pictures pixel by pixel, giving either a count with bounds or a picture to look at.
 * Both ways first bring the images to one pixel format and then use the same per-pixel test, so
 * for pictures of equal size the pixels painted red are exactly those counted. They part on
 * unequal sizes: the comparison stops at once, while the picture covers both images.
 */
#include "ScreenComparison.h"

#include <algorithm>
#include <cstdlib>

namespace screens {

namespace {

// The channel that moved furthest decides, not the sum: three channels moving by 30 each pass, one
// moving by 41 does not.
bool pixelsDiffer(QRgb reference, QRgb drawn) {
    const int largest = std::max(
        {std::abs(qRed(reference) - qRed(drawn)), std::abs(qGreen(reference) - qGreen(drawn)),
         std::abs(qBlue(reference) - qBlue(drawn)), std::abs(qAlpha(reference) - qAlpha(drawn))});
    return largest > ScreenDifference::channelThreshold;
}

// The row casts to QRgb below rely on this format's 32-bit pixels.
QImage comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

ScreenDifference compareScreens(const QImage& reference, const QImage& drawn) {
    ScreenDifference difference;
    // The loops index both images by the reference's size, so unequal sizes must not reach them.
    // The count then stays 0, and only `sizesDiffer` tells of the failure.
    if (reference.size() != drawn.size()) {
        difference.sizesDiffer = true;
        return difference;
    }
    const QImage expected = comparable(reference);
    const QImage actual = comparable(drawn);
    for (int y = 0; y < expected.height(); ++y) {
        const auto* expectedRow = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        const auto* actualRow = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            if (!pixelsDiffer(expectedRow[x], actualRow[x]))
                continue;
            ++difference.differingPixels;
            difference.bounds |= QRect(x, y, 1, 1);
        }
    }
    return difference;
}

QImage differencePicture(const QImage& reference, const QImage& drawn) {
    const QImage expected = comparable(reference);
    const QImage actual = comparable(drawn);
    const QSize size = expected.size().expandedTo(actual.size());
    QImage picture(size, QImage::Format_ARGB32);
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const bool inExpected = expected.rect().contains(x, y);
            const bool inActual = actual.rect().contains(x, y);
            if (!inExpected || !inActual) {
                row[x] = red;
                continue;
            }
            const QRgb was = expected.pixel(x, y);
            if (pixelsDiffer(was, actual.pixel(x, y))) {
                row[x] = red;
            } else {
                // Maps grey 0..255 to 200..255, so black becomes 200 and mid-grey 128 becomes 227.
                const int grey = 200 + qGray(was) * 55 / 255;
                row[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return picture;
}

} // namespace screens
