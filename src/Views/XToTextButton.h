// The round button that shows a cross and expands into a titled button, then collapses back
// into the circle (the assistant landing screen's clear-all button).
//
// A first tap expands it into a white pill with the title; a tap on the pill tells the
// delegate, and the button stays expanded until its owner resets it (or a touch elsewhere in
// the window reaches its hit test). Its views are those of its nib, built in code: the pill
// is pinned to the trailing edge, its width set by `backgroundViewWidthConstraint`, with the
// title centred on it and the cross, a circle of the view's height, at the trailing end.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

#include <QString>
#include <memory>
#include <optional>

namespace ferrolin {

/// Hears taps on the expanded button.
class XtoTextButtonDelegate {
public:
    virtual ~XtoTextButtonDelegate() = default;
    virtual void didTapTitle() = 0;
};

enum class XToTextButtonState { showingX, showingTitle };

class XToTextButton : public ui::View {
    Q_OBJECT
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

    /// The collapsed diameter is the frame's height.
    explicit XToTextButton(const QRectF& frame = QRectF(0, 0, 120, 30));

    // The nib's outlets.
    ui::View* backgroundView() const { return backgroundView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::ImageView* xCircleImage() const { return xCircleImage_; }
    const std::shared_ptr<ui::LayoutConstraint>& backgroundViewWidthConstraint() const {
        return backgroundViewWidthConstraint_;
    }

    /// Held weakly.
    std::shared_ptr<XtoTextButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<XtoTextButtonDelegate>& delegate) {
        delegate_ = delegate;
    }
    XToTextButtonState buttonState() const { return buttonState_; }

    /// Shows `title` on a white pill and collapses without animation; no title changes nothing.
    void configureWith(const std::optional<QString>& title);
    /// Collapses to the cross: animated only from the expanded state; at once from any state.
    void reset(bool animated = false);
    /// A tap: expands the collapsed button; tells the delegate about a tap on the expanded one.
    void viewTapped();
    void animateToTitle();
    void animateToX();

    /// A point outside the bounds first collapses the button (with animation).
    ui::View* hitTest(const QPointF& point) override;
    /// What is drawn, the cross's circle or the titled pill, not the room left of it.
    QRectF focusArea() const override;

private:
    ui::View* backgroundView_;
    ui::Label* titleLabel_;
    ui::ImageView* xCircleImage_;
    std::shared_ptr<ui::LayoutConstraint> backgroundViewWidthConstraint_;
    std::weak_ptr<XtoTextButtonDelegate> delegate_;
    XToTextButtonState buttonState_ = XToTextButtonState::showingX;
};

} // namespace ferrolin
