// The app's one modal progress indicator: a ring spinning in the middle of the window over a
// dark mask that takes every touch, shown while a request the member must wait for runs.
//
// A thin layer over the progress HUD: it fixes the HUD's defaults once and offers show and
// dismiss. It counts nothing: every `dismiss` hides the indicator, whoever showed it. Call
// `show` and `dismiss` on the main thread; `sharedInstance` from any thread.
#pragma once

namespace ferrolin {

class ZRSpinner {
public:
    /// The one spinner, created on first use and kept for the life of the process.
    static ZRSpinner& sharedInstance();

    ZRSpinner();

    /// Custom colours, a clear background, a 5-point ring, and at most one level above the
    /// status bar's windows.
    void setupSpinner();
    /// Darkens the whole window, blocking touches, and shows the spinning ring.
    void show();
    void dismiss();
};

} // namespace ferrolin
