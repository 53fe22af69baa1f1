#include "Views/ContentCardHudView.h"

#include "Controllers/ToolBarActionsController.h"
#include "Views/ContentViewModelProtocol.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ContentCardHudView::ContentCardHudView() {
    ui::LayoutConstraint::activate({heightAnchor().constraintEqualToConstant(height)});
}

void ContentCardHudView::setViewModel(std::shared_ptr<ContentCardHudViewModelProtocol> viewModel) {
    viewModel_ = std::move(viewModel);
}

} // namespace ferrolin
