// A process-wide modal progress indicator: a spinning ring in the middle of a window, over a
// mask that, when asked, darkens the whole window and takes every touch.
//
// Its settings are class-level defaults that apply to the next `show`. It goes into the
// highest window whose level is at most `maximumWindowLevel` (the later one of equal levels),
// so it is drawn above windows up to that level and below any window above it. Showing while
// shown keeps one indicator; `dismiss` hides it, whoever showed it. Main thread only.
#pragma once

#include "platform/ui/Color.h"

namespace ui {

class View;
class Window;

class ProgressHUD {
public:
    enum class Style { Light = 0, Dark = 1, Custom = 2 };
    enum class MaskType { None = 1, Clear = 2, Black = 3, Gradient = 4, Custom = 5 };

    ProgressHUD() = delete;

    static void setDefaultStyle(Style style);
    static Style defaultStyle();
    /// The colour of the box behind the ring.
    static void setBackgroundColor(const Color& color);
    static Color backgroundColor();
    /// The ring's line width in points.
    static void setRingThickness(double thickness);
    static double ringThickness();
    static void setMaximumWindowLevel(double level);
    static double maximumWindowLevel();
    /// None lets touches through; Clear takes them; Black and Gradient also darken the window.
    static void setDefaultMaskType(MaskType type);
    static MaskType defaultMaskType();

    /// Shows the indicator without text or progress value; nothing when no window qualifies.
    static void show();
    static void dismiss();
    static bool isVisible();
    /// The mask view that holds the ring while the indicator is shown, else null.
    static View* view();
    /// The window the indicator would go into now.
    static Window* targetWindow();
};

} // namespace ui
