#include "platform/ui/Screen.h"

#include "platform/foundation/FactsOverride.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ui {

namespace {

// The default window of the app, in points.
constexpr double screenWidthPoints = 375;
constexpr double screenHeightPoints = 667;

foundation::FactsOverride<ScreenFacts>& screenOverride() {
    static foundation::FactsOverride<ScreenFacts> slot;
    return slot;
}

double primaryScreenScale() {
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || !QGuiApplication::primaryScreen())
        return 1.0;
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

} // namespace

ScreenFacts Screen::system() {
    ScreenFacts facts;
    facts.size = QSizeF(screenWidthPoints, screenHeightPoints);
    facts.scale = primaryScreenScale();
    facts.nativeWidth = static_cast<int>(std::floor(screenWidthPoints * facts.scale));
    return facts;
}

ScreenFacts Screen::current() {
    if (const std::optional<ScreenFacts> facts = screenOverride().get())
        return *facts;
    return system();
}

void Screen::setOverride(const ScreenFacts& facts) {
    screenOverride().set(facts);
}

void Screen::resetOverride() {
    screenOverride().reset();
}

} // namespace ui
