// The base of the screens that show one content item in full (the web content screen, the
// image screen): it holds the item and its view model, builds the bottom tool bar (like, likes
// text, comment, share, bookmark, drawer), keeps the bar in step with the item's stored record
// and hands every button to the tool-bar actions.
//
// The screen never writes the store: its buttons go to the tool-bar actions, whose writes come
// back through the observation of the stored record. Without a stored record the bar shows the
// item as given. Main thread only.
#pragma once

#include "Lib/StorageProtocol.h"
#include "platform/objectdb/NotificationToken.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace ui {
class BarButtonItem;
class Button;
class Toolbar;
} // namespace ui

namespace ferrolin {

class ContentViewModelProtocol;
class ToolBarActionsController;
class ZRFeedContentItem;

class ContentViewController : public ui::ViewController {
    Q_OBJECT
public:
    struct Constants {
        /// Side of the tool-bar buttons.
        static constexpr double buttonSize = 44;
        static constexpr double toolBarHeight = 44;
    };

    /// `store` is observed for the item's record; none: the default store.
    ContentViewController(std::shared_ptr<ZRFeedContentItem> item,
                          std::shared_ptr<ToolBarActionsController> toolBarActionsController,
                          StorageProtocol::Store store = nullptr);
    ~ContentViewController() override;

    const std::shared_ptr<ZRFeedContentItem>& item() const { return item_; }
    const std::shared_ptr<ContentViewModelProtocol>& viewModel() const { return viewModel_; }
    const std::shared_ptr<ToolBarActionsController>& toolBarActionsController() const {
        return toolBarActionsController_;
    }
    /// The bottom tool bar; none when the item takes none.
    ui::Toolbar* toolBar() const { return toolBar_; }
    /// Whether the item takes the bottom tool bar.
    bool showsToolBar() const;

    void loadView() override;
    void viewDidLoad() override;

    // The buttons of the bar, built on first use.
    ui::Button* likesTextButton();
    ui::Button* likeButton();
    ui::Button* commentButton();
    ui::Button* bookmarkButton();
    ui::Button* shareButton();
    ui::Button* drawerButton();

protected:
    /// The area above the tool bar, where a subclass puts its content.
    ui::View* contentArea() const { return contentArea_; }
    virtual void setupToolBar();
    virtual void observeStoredItem();
    virtual void updateToolBar();

private:
    ui::Button* makeButton(ui::Button*& slot, double width,
                           void (ContentViewController::*action)());
    void likeButtonTapped();
    void likesTextButtonTapped();
    void commentButtonTapped();
    void bookmarkButtonTapped();
    void shareButtonTapped();
    void drawerButtonTapped();
    void storedItemChanged();

    std::shared_ptr<ToolBarActionsController> toolBarActionsController_;
    std::shared_ptr<ZRFeedContentItem> item_;
    std::shared_ptr<ContentViewModelProtocol> viewModel_;
    StorageProtocol::Store store_;
    objectdb::NotificationToken notificationToken_;
    ui::View* contentArea_ = nullptr;
    ui::Toolbar* toolBar_ = nullptr;
    ui::Button* likesTextButton_ = nullptr;
    ui::Button* likeButton_ = nullptr;
    ui::Button* commentButton_ = nullptr;
    ui::Button* bookmarkButton_ = nullptr;
    ui::Button* shareButton_ = nullptr;
    ui::Button* drawerButton_ = nullptr;
};

} // namespace ferrolin
