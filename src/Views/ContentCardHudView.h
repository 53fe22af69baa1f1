// The tool bar along the bottom of a content card: it shows the tool-bar values of the card's
// model and reports its buttons to the screen's tool-bar actions. Setting no model keeps what
// it shows until it is given one again.
#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ferrolin {

class ContentCardHudViewModelProtocol;
class ToolBarActionsController;

class ContentCardHudView : public ui::View {
    Q_OBJECT
public:
    /// The tool bar's height.
    static constexpr double height = 42;

    ContentCardHudView();

    const std::shared_ptr<ContentCardHudViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ContentCardHudViewModelProtocol> viewModel);
    const std::shared_ptr<ToolBarActionsController>& toolBarActionsController() const {
        return toolBarActionsController_;
    }
    void setToolBarActionsController(std::shared_ptr<ToolBarActionsController> controller) {
        toolBarActionsController_ = std::move(controller);
    }

private:
    std::shared_ptr<ContentCardHudViewModelProtocol> viewModel_;
    std::shared_ptr<ToolBarActionsController> toolBarActionsController_;
};

} // namespace ferrolin
