// What the alert tests share: a key window of a given size, animations that jump to their end,
// a scheduler that holds delayed work until the test runs it, and the event-loop turn that
// delivers animation completions.
#pragma once

#include "tests/support/HeldWork.h"
#include "tests/support/Settle.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QImage>
#include <QWidget>

namespace alerttest {

using testsupport::HeldWork;
using testsupport::settle;

/// Animations end at once while this lives.
struct ImmediateAnimations {
    ImmediateAnimations() { ui::setAnimationsCompleteImmediately(true); }
    ~ImmediateAnimations() { ui::setAnimationsCompleteImmediately(false); }
    ImmediateAnimations(const ImmediateAnimations&) = delete;
    ImmediateAnimations& operator=(const ImmediateAnimations&) = delete;
};

/// How many pixels of `image` differ from its top-left pixel: a blank render has none.
inline int pixelsUnlikeCorner(const QImage& image) {
    const QRgb corner = image.pixel(0, 0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != corner;
    return count;
}

/// Renders `view` as a PNG file `name` in `folder` and reads the file back.
inline QImage renderToPng(QWidget& view, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!view.grab().toImage().save(path, "PNG"))
        return {};
    return QImage(path);
}

} // namespace alerttest
