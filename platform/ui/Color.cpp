#include "platform/ui/Color.h"

#include <algorithm>

namespace ui {

std::optional<Color> Color::fromHexString(const QString& text, double alpha) {
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits.remove(0, 2);
    if (digits.isEmpty() || digits.size() > 16)
        return std::nullopt;
    bool ok = false;
    const std::uint64_t packed = digits.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    return fromPacked(packed, alpha);
}

Color Color::fromQColor(const QColor& color) {
    return Color(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

Color Color::interpolated(const Color& other, double progress) const {
    auto mix = [progress](double from, double to) { return from + (to - from) * progress; };
    return Color(mix(red_, other.red_), mix(green_, other.green_), mix(blue_, other.blue_),
                 mix(alpha_, other.alpha_));
}

QColor Color::toQColor() const {
    auto clamp = [](double value) { return float(std::clamp(value, 0.0, 1.0)); };
    return QColor::fromRgbF(clamp(red_), clamp(green_), clamp(blue_), clamp(alpha_));
}

} // namespace ui
