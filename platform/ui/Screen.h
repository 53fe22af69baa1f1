// Facts about the main screen, as the app reports them to the service (screen width in image
// requests) and draws for it (pixels per point of bitmaps).
//
// On the desktop the "screen" is the app's phone-sized window: 375 x 667 points, drawn at the
// primary monitor's device pixel ratio. Tests replace the facts with setOverride() and go back
// to the real ones with resetOverride().
#pragma once

#include "platform/foundation/OverridableFacts.h"

#include <QSize>
#include <QSizeF>

namespace ui {

struct ScreenFacts {
    /// The screen's size in points.
    QSizeF size;
    /// Pixels per point.
    double scale = 1.0;
    /// The screen's width in physical pixels.
    int nativeWidth = 0;
};

class Screen : public foundation::OverridableFacts<Screen, ScreenFacts> {
public:
    /// What this machine reports, ignoring any override.
    static ScreenFacts system();
    /// How many pixels `points` cover on the screen now (rounded up); an empty size, such as
    /// the default one, gives an empty size.
    static QSize pixels(const QSizeF& points);
};

} // namespace ui
