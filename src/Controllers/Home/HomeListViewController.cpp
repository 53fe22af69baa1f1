#include "Controllers/Home/HomeListViewController.h"

#include "Controllers/Home/TabPageViewController.h"
#include "platform/ui/LayoutConstraint.h"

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
    if (velocity.y() > Constants::barVelocity)
        pager->updateNavigationBarHidden(true);
    else if (velocity.y() < -Constants::barVelocity)
        pager->updateNavigationBarHidden(false);
}

} // namespace ferrolin
