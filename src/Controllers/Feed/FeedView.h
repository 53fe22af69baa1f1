// The screen that shows a feed, as its data controller sees it.
#pragma once

namespace ui {
class TableView;
}

namespace ferrolin {

class FeedView {
public:
    virtual ~FeedView() = default;
    /// Shows the table or the empty state from the data controller's items.
    virtual void updateFeedState() = 0;
    /// The table the data controller serves; read afresh on every use.
    virtual ui::TableView* tableView() const = 0;
};

} // namespace ferrolin
