/*
 * Blurs in two one-dimensional passes, since averaging rows and then columns gives the square box
 * at less cost. Each pass slides a running sum along a copy of the line and writes into the image
 * in place. The tint is painted only once, after the last pass.
 */
#include "Extensions/ImageBlur.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace ferrolin {
namespace {

// One pass of a box of 2 × radius + 1 pixels along rows (horizontal) or columns, with the edge
// pixels repeated beyond the border.
void boxBlurPass(QImage& image, int radius, bool horizontal) {
    const int width = image.width();
    const int height = image.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int window = 2 * radius + 1;
    std::vector<QRgb> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto pixel = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l))[i]
                              : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
        };
        // The copy is needed because pixel(i) overwrites the image while later windows still read
        // the old values.
        for (int i = 0; i < length; ++i)
            line[static_cast<size_t>(i)] = pixel(i);
        auto at = [&](int i) { return line[static_cast<size_t>(std::clamp(i, 0, length - 1))]; };
        long sums[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
            const QRgb value = at(i);
            sums[0] += qAlpha(value), sums[1] += qRed(value), sums[2] += qGreen(value),
                sums[3] += qBlue(value);
        }
        for (int i = 0; i < length; ++i) {
            // Alpha and colours are divided alike, so no colour exceeds its alpha and the
            // premultiplied format stays valid.
            pixel(i) = qRgba(int(sums[1] / window), int(sums[2] / window), int(sums[3] / window),
                             int(sums[0] / window));
            // Moves the window one pixel on at the same cost for any radius: with radius 2 at i =
            // 3 it covers 1 to 5, so pixel 1 leaves and 6 enters.
            const QRgb leaving = at(i - radius);
            const QRgb entering = at(i + radius + 1);
            sums[0] += qAlpha(entering) - qAlpha(leaving);
            sums[1] += qRed(entering) - qRed(leaving);
            sums[2] += qGreen(entering) - qGreen(leaving);
            sums[3] += qBlue(entering) - qBlue(leaving);
        }
    }
}

} // namespace

std::optional<ui::Image> ImageBlur::blurred(const ui::Image& image, int radius, int iterations,
                                            const ui::Color& tint) {
    if (image.isNull() || radius < 1 || iterations < 1)
        return std::nullopt;
    // Premultiplied values keep the colour of transparent pixels from bleeding into their
    // neighbours, and 32 bits per pixel fit the QRgb access.
    QImage pixels = image.toQImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < iterations; ++pass) {
        boxBlurPass(pixels, radius, true);
        boxBlurPass(pixels, radius, false);
    }
    QPainter painter(&pixels);
    // SourceAtop keeps the image's own alpha, so fully transparent areas take no tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setOpacity(tintShare);
    painter.fillRect(pixels.rect(), QColor::fromRgbF(float(tint.red()), float(tint.green()),
                                                     float(tint.blue()), float(tint.alpha())));
    painter.end();
    return ui::Image(std::move(pixels), image.scale());
}

} // namespace ferrolin
