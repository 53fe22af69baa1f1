/*
 * Blends colours and converts them to and from QColor.
 */
#include "platform/ui/Color.h"

#include <algorithm>

namespace ui {

Color Color::fromQColor(const QColor& color) {
    return Color(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

Color Color::interpolated(const Color& other, double progress) const {
    // Progress is not limited: going from 0.2 to 0.6 with progress 1.5 gives 0.8.
    auto mix = [progress](double from, double to) { return from + (to - from) * progress; };
    return Color(mix(red_, other.red_), mix(green_, other.green_), mix(blue_, other.blue_),
                 mix(alpha_, other.alpha_));
}

QColor Color::toQColor() const {
    // Components may lie outside 0 to 1 until here, for instance after such a blend.
    auto clamp = [](double value) { return float(std::clamp(value, 0.0, 1.0)); };
    return QColor::fromRgbF(clamp(red_), clamp(green_), clamp(blue_), clamp(alpha_));
}

} // namespace ui
