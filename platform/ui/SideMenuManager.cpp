/*
 * Decides whether the left menu may be presented and makes the gestures that ask for it. Both
 * kinds of gesture end in presentFrom, which finds a controller for the gesture's view and hands
 * it to presentLeftMenu, where the checks are made. The handlers look up the menu when they fire,
 * so a replaced menu is picked up by existing gestures.
 */
#include "platform/ui/SideMenuManager.h"

#include "platform/ui/ViewController.h"

namespace ui {

SideMenuManager& SideMenuManager::defaultManager() {
    // Allocated once and never deleted, so gesture handlers that captured its address stay valid
    // through shutdown.
    static SideMenuManager* manager = new SideMenuManager();
    return *manager;
}

bool SideMenuManager::presentLeftMenu(ViewController* presenter, bool animated) {
    if (!presenter || !leftMenu_ || leftMenu_->presentingViewController() ||
        leftMenu_->parentViewController())
        return false;
    // Presentations start from the root-most ancestor, as ViewController::present does.
    ViewController* root = presenter;
    while (root->parentViewController())
        root = root->parentViewController();
    if (root->presentedViewController())
        return false;
    presenter->present(leftMenu_, animated);
    return true;
}

void SideMenuManager::presentFrom(const GestureRecognizer& gesture) {
    for (View* view = gesture.view(); view; view = view->superview()) {
        if (ViewController* owner = view->viewController()) {
            // The search ends at the nearest owner even if the presentation is refused;
            // controllers further up are not tried.
            presentLeftMenu(owner, true);
            return;
        }
    }
}

std::shared_ptr<PanGestureRecognizer> SideMenuManager::addPanGestureToPresent(View* view) {
    auto pan = std::make_shared<PanGestureRecognizer>([this](GestureRecognizer& gesture) {
        auto& recognizer = static_cast<PanGestureRecognizer&>(gesture);
        // Testing only at Began gives one attempt per pan; a pan that starts leftwards and then
        // turns right does not present.
        if (gesture.state() == GestureRecognizer::State::Began &&
            recognizer.translation(nullptr).x() > 0)
            presentFrom(gesture);
    });
    view->addGestureRecognizer(pan);
    return pan;
}

std::vector<std::shared_ptr<ScreenEdgePanGestureRecognizer>>
SideMenuManager::addScreenEdgePanGesturesToPresent(View* view, MenuSide side) {
    std::vector<std::shared_ptr<ScreenEdgePanGestureRecognizer>> added;
    // Only a left menu exists, so only the left edge gets a gesture.
    if (side == MenuSide::right || !leftMenu_)
        return added;
    auto edge =
        std::make_shared<ScreenEdgePanGestureRecognizer>([this](GestureRecognizer& gesture) {
            if (gesture.state() == GestureRecognizer::State::Began)
                presentFrom(gesture);
        });
    edge->setEdges(ScreenEdgePanGestureRecognizer::Left);
    view->addGestureRecognizer(edge);
    added.push_back(edge);
    return added;
}

} // namespace ui
