// The full list behind a view-all card of the assistant's search: a feed screen over the
// list's endpoint, with a fetch factory of its own on the unversioned client. Every such list
// is the one stored search-results feed, emptied when the screen leaves its stack, so the
// next list starts empty.
#pragma once

#include "Controllers/Feed/FeedViewController.h"

#include <optional>

namespace ferrolin {

class AssistantSearchResultsFeedViewController : public FeedViewController {
    Q_OBJECT
public:
    AssistantSearchResultsFeedViewController(const std::optional<QString>& title,
                                             const QString& endpoint);

    void viewWillAppear(bool animated) override;
    void didMoveToParentViewController(ui::ViewController* parent) override;
};

} // namespace ferrolin
