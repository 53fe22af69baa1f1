// One frame of a scrolling list per benchmark iteration: move the content by a brisk step
// (back to the top at the end), lay the window out and paint it.
#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace benchframes {

/// Points the content moves per frame.
inline constexpr double scrollStep = 37;

inline void renderScrollFrames(benchmark::State& state, ui::Window& window,
                               ui::ScrollView& scrollView) {
    QImage frame(375, 667, QImage::Format_ARGB32_Premultiplied);
    double y = 0;
    for (auto _ : state) {
        y += scrollStep;
        if (y > scrollView.maximumContentOffset().y())
            y = 0;
        scrollView.setContentOffset(QPointF(0, y));
        window.layoutIfNeeded();
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

} // namespace benchframes
