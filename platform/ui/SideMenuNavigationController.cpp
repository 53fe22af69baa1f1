/*
 * Gives a navigation container its side-menu presentation: placement, shadow, tap-to-dismiss and
 * slide. The controller names a delegate, which makes a SideMenuPresentation for the layout and a
 * SideMenuSlide for each direction of movement. These read width, shadow and duration from the
 * default manager when they are used, not when the menu is created.
 */
#include "platform/ui/SideMenuNavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PresentationController.h"
#include "platform/ui/SideMenuManager.h"

#include <QPointer>

namespace ui {

namespace {

// Puts the menu at the left edge, as wide as the manager says, with the manager's shadow, and
// covers the rest of the screen with a clear view whose tap dismisses the menu.
class SideMenuPresentation : public PresentationController {
public:
    using PresentationController::PresentationController;

    QRectF frameOfPresentedViewInContainerView() const override {
        const QRectF bounds = containerView() ? containerView()->bounds() : QRectF();
        // The menu never exceeds the container: a width setting of 280 gives 280 in a 1000-point
        // window but 200 in a 200-point one. Without a container the result is an empty rectangle.
        return QRectF(bounds.topLeft(),
                      QSizeF(std::min(SideMenuManager::defaultManager().menuWidth, bounds.width()),
                             bounds.height()));
    }

    void presentationTransitionWillBegin() override {
        const SideMenuManager& manager = SideMenuManager::defaultManager();
        Shadow shadow;
        shadow.color = manager.menuShadowColor;
        shadow.radius = manager.menuShadowRadius;
        shadow.opacity = manager.menuShadowOpacity;
        shadow.offset = QPointF(0, 0);
        presentedView()->setShadow(shadow);

        // This view spans the whole container, including the part the menu will take. The menu's
        // view has to be added after it, as animateTransition does, to lie on top and get its own
        // taps.
        auto* uncovered = new View(containerView()->bounds());
        // The handler holds the menu weakly, so a tap after the menu is gone does nothing. A tap
        // while the menu is still being presented is ignored too.
        QPointer<ViewController> menu = presentedViewController();
        uncovered->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([menu](auto&) {
            if (menu && !menu->isBeingPresented())
                menu->dismiss(true);
        }));
        containerView()->addSubview(uncovered);
    }
};

// Slides the menu in from beyond the left edge, and back out.
class SideMenuSlide : public AnimatedTransitioning {
public:
    explicit SideMenuSlide(bool presenting) : presenting_(presenting) {}

    double transitionDuration(const TransitionContext&) const override {
        return SideMenuManager::defaultManager().menuAnimationDuration;
    }

    void animateTransition(TransitionContext& context) override {
        const double duration = transitionDuration(context);
        if (presenting_) {
            ViewController* menu = context.viewController(TransitionContext::Key::To);
            View* view = context.view(TransitionContext::Key::To);
            const QRectF final = context.finalFrame(menu);
            context.containerView()->addSubview(view);
            if (!context.isAnimated()) {
                view->setFrame(final);
                context.completeTransition(true);
                return;
            }
            // The start position is set without animation, so that only the way back to the final
            // frame is animated. A 280-point menu at x 0 starts at -280, just out of sight.
            performWithoutAnimation([&] { view->setFrame(final.translated(-final.width(), 0)); });
            animate(
                duration, [view, final] { view->setFrame(final); },
                [&context](bool finished) { context.completeTransition(finished); });
            return;
        }
        View* view = context.view(TransitionContext::Key::From);
        if (!context.isAnimated()) {
            context.completeTransition(true);
            return;
        }
        // Moving by the right edge rather than the width hides the menu wherever it stands: a
        // frame from 0 to 280 ends at -280 to 0.
        const QRectF away = view->frame().translated(-view->frame().right(), 0);
        animate(
            duration, [view, away] { view->setFrame(away); },
            [&context](bool finished) { context.completeTransition(finished); });
    }

private:
    bool presenting_;
};

} // namespace

// Declared outside the unnamed namespace because the header forward-declares it for the
// transitions_ member. It keeps no state, so one object serves repeated presentations, with new
// helper objects for each.
class SideMenuTransitions : public TransitioningDelegate {
public:
    std::shared_ptr<PresentationController> presentationController(ViewController* presented,
                                                                   ViewController* presenting,
                                                                   ViewController*) override {
        return std::make_shared<SideMenuPresentation>(presented, presenting);
    }
    std::shared_ptr<AnimatedTransitioning>
    animationControllerForPresented(ViewController*, ViewController*, ViewController*) override {
        return std::make_shared<SideMenuSlide>(true);
    }
    std::shared_ptr<AnimatedTransitioning>
    animationControllerForDismissed(ViewController*) override {
        return std::make_shared<SideMenuSlide>(false);
    }
};

SideMenuNavigationController::SideMenuNavigationController(std::shared_ptr<ViewController> root)
    : NavigationController(std::move(root)), transitions_(std::make_shared<SideMenuTransitions>()) {
    setModalPresentationStyle(ModalPresentationStyle::Custom);
    setTransitioningDelegate(transitions_);
}

SideMenuNavigationController::~SideMenuNavigationController() = default;

bool SideMenuNavigationController::performEscape() {
    // The navigation stack gets the first chance, so the menu closes only when the base class has
    // not handled the key. During the presentation the key is reported as unhandled instead of
    // starting a dismissal.
    if (NavigationController::performEscape())
        return true;
    if (isBeingPresented())
        return false;
    dismiss(true);
    return true;
}

} // namespace ui
