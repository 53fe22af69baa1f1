// The card presentation: the presented view sits as a card `margin` points in from the
// container's sides and 90 points below its top, over a dimming view that fades in with the
// presentation and out with the dismissal.
#pragma once

#include "platform/ui/PresentationController.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <optional>

namespace ferrolin {

class ModalPresentationController : public ui::PresentationController {
public:
    /// Distance of the card from the container's left and right edges.
    static constexpr double margin = 30;
    /// Distance of the card from the container's top edge.
    static constexpr double topOffset = 90;
    /// The card's height when none is given.
    static constexpr double defaultHeight = 210;

    ModalPresentationController(ui::ViewController* presented, ui::ViewController* presenting,
                                std::optional<double> height = std::nullopt);
    ~ModalPresentationController() override;

    std::optional<double> height() const { return height_; }
    void setHeight(std::optional<double> height) { height_ = height; }
    /// The dark layer behind the card, made on first use; it lives in the container from the
    /// start of a presentation until a completed dismissal (or a cancelled presentation).
    ui::View* dimmingView();

    QRectF frameOfPresentedViewInContainerView() const override;
    void presentationTransitionWillBegin() override;
    void presentationTransitionDidEnd(bool completed) override;
    void dismissalTransitionWillBegin() override;
    void dismissalTransitionDidEnd(bool completed) override;
    void viewWillTransitionToSize(const QSizeF& size,
                                  ui::TransitionCoordinator* coordinator) override;

private:
    std::optional<double> height_;
    QPointer<ui::View> dimmingView_;
};

} // namespace ferrolin
