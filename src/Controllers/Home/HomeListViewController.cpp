#include "Controllers/Home/HomeListViewController.h"

#include "Controllers/Home/TabPageViewController.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

void HomeListViewController::viewDidLoad() {
    FeedViewController::viewDidLoad();
    ui::TableView* table = tableView();
    replaceTableConstraints({
        table->topAnchor().constraintEqualTo(view()->topAnchor(), Constants::tableTopInset),
        table->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        table->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        table->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
}

void HomeListViewController::scrollViewWillEndDraggingWithVelocity(const QPointF& velocity) {
    auto* pager = dynamic_cast<TabPageViewController*>(parentViewController());
    if (!pager)
        return;
    // A burst of the wheel or of the keys ends a moment after its last step: by then a story
    // that a key opened may have come over the home, and the bar is that story's.
    if (ui::NavigationController* navigation = pager->navigationController();
        navigation && navigation->topViewController() != pager)
        return;
    if (velocity.y() > Constants::barVelocity)
        pager->updateNavigationBarHidden(true);
    else if (velocity.y() < -Constants::barVelocity)
        pager->updateNavigationBarHidden(false);
}

} // namespace ferrolin
