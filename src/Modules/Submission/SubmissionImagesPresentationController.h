// The media sheet's presentation: the presented view covers the container, over a black
// dimming view at 67 % that fades in with the presentation and out with the dismissal. The
// presenting screen stays in place underneath.
#pragma once

#include "platform/ui/PresentationController.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ferrolin {

class SubmissionImagesPresentationController : public ui::PresentationController {
public:
    using ui::PresentationController::PresentationController;
    ~SubmissionImagesPresentationController() override;

    /// Made on first use.
    ui::View* dimmingView();
    void setDimmingView(ui::View* view) { dimmingView_ = view; }

    QRectF frameOfPresentedViewInContainerView() const override;
    void presentationTransitionWillBegin() override;
    void dismissalTransitionWillBegin() override;
    void dismissalTransitionDidEnd(bool completed) override;

private:
    QPointer<ui::View> dimmingView_;
};

} // namespace ferrolin
