/*
 * Describes a window of fixed size in points, taking only the scale from the primary monitor.
 */
#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ui {

namespace {

// The default window of the app, in points.
constexpr double screenWidthPoints = 375;
constexpr double screenHeightPoints = 667;

double primaryScreenScale() {
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // A plain QCoreApplication fails the cast, so processes without a GUI get scale 1.
    if (!application || !QGuiApplication::primaryScreen())
        return 1.0;
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

} // namespace

QSize Screen::pixels(const QSizeF& points) {
    const double scale = current().scale;
    return QSize(static_cast<int>(std::ceil(points.width() * scale)),
                 static_cast<int>(std::ceil(points.height() * scale)));
}

ScreenFacts Screen::system() {
    ScreenFacts facts;
    facts.size = QSizeF(screenWidthPoints, screenHeightPoints);
    facts.scale = primaryScreenScale();
    // Rounds down, unlike pixels(): at scale 1.5 the 562.5 pixels become 562 here but 563 there.
    facts.nativeWidth = static_cast<int>(std::floor(screenWidthPoints * facts.scale));
    return facts;
}

} // namespace ui
