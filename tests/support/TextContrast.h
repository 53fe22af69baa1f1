// How well the texts a window shows stand out from what they are drawn on, measured as a
// reader would see them: the window is painted, and each shown label's, button title's and
// text field's colour is set against the colour that most of its own area is painted in
// (the background, wherever it comes from: the view, one behind it, or a picture).
#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace ui {
class View;
class Window;
} // namespace ui

namespace testsupport {

/// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);

struct TextContrast {
    QString text;
    QColor textColor;  // as drawn, over its background
    QColor background; // the colour most of the text's area is painted in
    double ratio = 0;
    const ui::View* view = nullptr; // the label or field that shows it
    /// "SEND LINK": #f5d88e on #f2a93b, 1.4:1
    QString describe() const;
};

/// The texts shown in `screen` (a view of `window`, the screen on top) whose contrast is under
/// `minimum`. A text counts when it is painted: a view that is hidden, transparent or out of
/// the window is left out.
std::vector<TextContrast> textsUnderContrast(ui::Window& window, const ui::View& screen,
                                             double minimum = 4.5);

} // namespace testsupport
