// The table cell from which every card of a feed derives. It holds what the feed's data
// controller hands each card it dequeues: the item, whether its text is open, and the screen's
// tool-bar and card actions. It draws nothing itself; the cards override the setters to react,
// always storing the value first, and clear what they show on reuse.
#pragma once

#include "Views/Section.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>

namespace ferrolin {

class CardActionsController;
class ToolBarActionsController;
class ZRFeedItem;

class FeedCard : public ui::TableViewCell, public Section {
    Q_OBJECT
public:
    /// The separator band that closes the cards that end with one.
    struct Constants {
        static constexpr double separatorHeight = 15;
        static constexpr double separatorLineHeight = 0.5;
    };

    /// The table's automatic row height: the row is sized by its constraints.
    static constexpr double automaticDimension = -1.0;

    FeedCard(Style style, const QString& reuseIdentifier);

    /// The row height of a card of this class for `item`; the automatic one unless the class
    /// says otherwise.
    static double height(const ZRFeedItem& item);

    const std::shared_ptr<ToolBarActionsController>& toolBarActionsController() const {
        return toolBarActionsController_;
    }
    virtual void setToolBarActionsController(std::shared_ptr<ToolBarActionsController> controller);
    const std::shared_ptr<CardActionsController>& cardActionsController() const {
        return cardActionsController_;
    }
    virtual void setCardActionsController(std::shared_ptr<CardActionsController> controller);
    const std::shared_ptr<ZRFeedItem>& item() const { return item_; }
    virtual void setItem(std::shared_ptr<ZRFeedItem> item);
    /// Absent until the data controller says.
    std::optional<bool> isExpanded() const { return isExpanded_; }
    virtual void setExpanded(std::optional<bool> expanded);

protected:
    /// The feed's separator band under `container`, closing the cell: a light grey band with a
    /// darker hairline along its top.
    void addSeparatorBand(ui::View* container);

private:
    std::shared_ptr<ToolBarActionsController> toolBarActionsController_;
    std::shared_ptr<CardActionsController> cardActionsController_;
    std::shared_ptr<ZRFeedItem> item_;
    std::optional<bool> isExpanded_;
};

} // namespace ferrolin
