// The card actions of one feed screen: what its cards report about themselves goes to the
// screen, held weakly. Opening a card, its avatar and answering a question belong to the
// content screens and do nothing until those are part of the app.
#pragma once

#include "Application/ApplicationRouterProtocol.h"
#include "Controllers/CardActionsController.h"
#include "Controllers/CardActionsDelegate.h"
#include "Lib/FeedItemTrackingProperties.h"

#include <memory>
#include <optional>

namespace ferrolin {

class ToolBarActionsController;

class FeedCardActions : public CardActionsController {
public:
    FeedCardActions(std::weak_ptr<ApplicationRouterProtocol> router,
                    std::weak_ptr<CardActionsDelegate> delegate);

    const std::optional<FeedItemTrackingProperties>& trackingProperties() const {
        return trackingProperties_;
    }
    void setTrackingProperties(std::optional<FeedItemTrackingProperties> properties) {
        trackingProperties_ = std::move(properties);
    }
    void setToolBarActionsController(std::weak_ptr<ToolBarActionsController> controller) {
        toolBarActionsController_ = std::move(controller);
    }

    void contentCardTapped(const std::shared_ptr<ZRFeedContentItem>& item) override;
    void setItemExpanded(const std::shared_ptr<ZRFeedContentItem>& item, bool expanded) override;
    void avatarTapped(const std::shared_ptr<ZRFeedContentItem>& item) override;
    void questionCardSaveTapped(ZRFeedQuestionCard& card, ZRButton& button) override;
    void updateRowLayout() override;

private:
    std::weak_ptr<ApplicationRouterProtocol> router_;
    std::weak_ptr<CardActionsDelegate> delegate_;
    std::optional<FeedItemTrackingProperties> trackingProperties_;
    std::weak_ptr<ToolBarActionsController> toolBarActionsController_;
};

} // namespace ferrolin
