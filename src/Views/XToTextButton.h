// The round button that shows a cross and expands into a titled button, then collapses back
// into the circle (the assistant landing screen's clear-all button). This header holds its
// fixed values; the button's view joins them here.
#pragma once

namespace ferrolin {

class XToTextButton {
public:
    /// The fixed values of the button's two animations and of its expanded width.
    struct Constants {
        /// Seconds of the width change between circle and titled button, both ways; the cross
        /// fades out (expanding) or back in (collapsing) in the same animation.
        static constexpr double animationDuration = 0.5;
        /// Seconds of the title's fade: in, ending with the width change, when expanding; out,
        /// starting with it, when collapsing.
        static constexpr double animationTextDuration = 0.15;
        /// Points on each side of the title: the expanded width is the title's natural width
        /// plus twice this.
        static constexpr double titleLabelSideMargin = 10;

        /// Seconds after the start of the width change at which the title starts fading in,
        /// so that both end together.
        static constexpr double titleFadeInDelay = animationDuration - animationTextDuration;

        /// The background's width when expanded around a title of `titleWidth` points.
        static constexpr double expandedWidth(double titleWidth) {
            return titleWidth + 2 * titleLabelSideMargin;
        }
    };
};

} // namespace ferrolin
