// The tool bar along the bottom of a content card: on the left the like button, the likes
// count (which opens the likers) and the comment button; on the right share, bookmark and the
// drawer. It shows the tool-bar values of the card's model and reports its buttons, with the
// item, to the screen's tool-bar actions. Setting no model keeps what it shows until it is
// given one again.
#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace ui {
class Button;
class LayoutConstraint;
} // namespace ui

namespace ferrolin {

class ContentCardHudViewModelProtocol;
class ToolBarActionsController;

class ContentCardHudView : public ui::View {
    Q_OBJECT
public:
    /// The tool bar's height.
    static constexpr double height = 42;

    struct Constants {
        static constexpr double sideButtonWidth = 48;
        static constexpr double likeButtonWidth = 54;
        /// The left-hand buttons sit a point below the bar's middle.
        static constexpr double centerOffset = 1;
        static constexpr double likesListOffset = -10;
        static constexpr double bookmarkRightOffset = -48;
        static constexpr double shareRightOffset = -96;
        static constexpr double commentSpacing = 13;
    };

    ContentCardHudView();

    const std::shared_ptr<ContentCardHudViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ContentCardHudViewModelProtocol> viewModel);
    const std::shared_ptr<ToolBarActionsController>& toolBarActionsController() const {
        return toolBarActionsController_;
    }
    void setToolBarActionsController(std::shared_ptr<ToolBarActionsController> controller) {
        toolBarActionsController_ = std::move(controller);
    }

    ui::Button* likesListButton() const { return likesListButton_; }
    ui::Button* shareButton() const { return shareButton_; }
    ui::Button* likeButton() const { return likeButton_; }
    ui::Button* commentButton() const { return commentButton_; }
    ui::Button* drawerButton() const { return drawerButton_; }
    ui::Button* bookmarkButton() const { return bookmarkButton_; }

private:
    void configure(const ContentCardHudViewModelProtocol& viewModel);
    /// Runs `action` with the controller and the model when the bar has both.
    void report(const std::function<void(ToolBarActionsController&,
                                         const ContentCardHudViewModelProtocol&)>& action);

    std::shared_ptr<ContentCardHudViewModelProtocol> viewModel_;
    std::shared_ptr<ToolBarActionsController> toolBarActionsController_;
    ui::Button* likesListButton_;
    ui::Button* shareButton_;
    ui::Button* likeButton_;
    ui::Button* commentButton_;
    ui::Button* drawerButton_;
    ui::Button* bookmarkButton_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> commentConstraints_;
};

} // namespace ferrolin
