// What a view draws, as colours: for tests that an icon or a shape is drawn in the colour its
// view gives it rather than in its artwork's own.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace testsupport {

/// The colours `view` draws, with its subviews, on a clear canvas: each pixel nearly as opaque
/// as its most opaque one (the edges blend with what is behind), without its opacity. Nothing
/// when it draws nothing.
inline std::vector<QColor> drawnColours(ui::View& view) {
    QImage canvas(view.QWidget::size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    view.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage pixels = canvas.convertToFormat(QImage::Format_ARGB32);
    int mostOpaque = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            mostOpaque = std::max(mostOpaque, qAlpha(pixels.pixel(x, y)));
    std::vector<QColor> drawn;
    for (int y = 0; mostOpaque > 0 && y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(pixels.pixel(x, y)) * 10 >= mostOpaque * 9)
                drawn.push_back(QColor::fromRgb(pixels.pixel(x, y)));
    return drawn;
}

/// Whether `view` draws something, and all of it in the colour of `color` (its opacity aside).
inline ::testing::AssertionResult drawsIn(ui::View& view, const ui::Color& color) {
    const QColor expected = color.toQColor();
    const std::vector<QColor> drawn = drawnColours(view);
    if (drawn.empty())
        return ::testing::AssertionFailure() << "draws nothing";
    for (const QColor& pixel : drawn) {
        if (std::abs(pixel.red() - expected.red()) > 6 ||
            std::abs(pixel.green() - expected.green()) > 6 ||
            std::abs(pixel.blue() - expected.blue()) > 6)
            return ::testing::AssertionFailure() << "draws " << pixel.name().toStdString()
                                                 << ", not " << expected.name().toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
