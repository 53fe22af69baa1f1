// Draws one page of the sheet as a member would see it once it has come to rest: its answers
// in, its pictures loaded, its spinners at their first frame. The contact sheet and the
// screenshot tests draw their pages through this one path, so that they agree.
#pragma once

#include "ScreenPage.h"

#include <QImage>
#include <QString>

namespace screens {

/// Sets this process up for drawing pages: requests go to the seeded organisation's service,
/// animations end at once, and the frame clock stands still (spinners and shimmers hold one
/// frame, a caret does not blink). Call once, after the application is made.
void prepareToRenderPages();

/// What drawing a page gave: the picture, and whether the page came to rest within the bound
/// (a page that never does is drawn as it stood when the bound ran out).
struct RenderedPage {
    QImage image;
    bool cameToRest = false;
};

/// Builds `page` in a fresh window, waits until it rests (at most `boundMilliseconds`) and
/// draws it at `scale` pixels per point.
RenderedPage renderPage(const ScreenPage& page, double scale, int boundMilliseconds = 15000);

/// The page's name as a file name: "Programs: finder, empty" gives "programs-finder-empty".
QString pageSlug(const QString& name);

} // namespace screens
