// A colour as the screens use it: red, green, blue and alpha from 0 to 1.
//
// Cheap to copy; converts to QColor for painting. Packed 24-bit values read red from bits
// 16-23, green from 8-15 and blue from 0-7, with higher bits ignored.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

namespace ui {

class Color {
public:
    /// Clear (all components 0).
    constexpr Color() = default;
    constexpr Color(double red, double green, double blue, double alpha = 1.0)
        : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

    /// A grey of the given white level (0 black, 1 white).
    static constexpr Color white(double level, double alpha = 1.0) {
        return Color(level, level, level, alpha);
    }
    /// Components given out of 255.
    static constexpr Color rgb255(int red, int green, int blue, double alpha = 1.0) {
        return Color(red / 255.0, green / 255.0, blue / 255.0, alpha);
    }
    /// The low 24 bits of `packed` as 0xRRGGBB.
    static constexpr Color fromPacked(std::uint64_t packed, double alpha = 1.0) {
        return rgb255(int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF), int(packed & 0xFF),
                      alpha);
    }
    static Color fromQColor(const QColor& color);

    static constexpr Color clear() { return Color(); }
    static constexpr Color black() { return Color(0, 0, 0); }
    static constexpr Color whiteColor() { return Color(1, 1, 1); }

    constexpr double red() const { return red_; }
    constexpr double green() const { return green_; }
    constexpr double blue() const { return blue_; }
    constexpr double alpha() const { return alpha_; }

    /// The same colour with its alpha replaced.
    constexpr Color withAlpha(double alpha) const { return Color(red_, green_, blue_, alpha); }
    /// A colour part way between this and `other` (0 gives this, 1 gives other).
    Color interpolated(const Color& other, double progress) const;

    QColor toQColor() const;
    bool operator==(const Color&) const = default;

private:
    double red_ = 0;
    double green_ = 0;
    double blue_ = 0;
    double alpha_ = 0;
};

} // namespace ui
