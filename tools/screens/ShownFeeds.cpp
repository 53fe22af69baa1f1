#include "ShownFeeds.h"

#include "Controllers/Feed/FeedController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace screens {

namespace {

bool isLaidOut(const ui::TableView& table, const ferrolin::FeedController& feed) {
    if (feed.isReadingItems())
        return false;
    const size_t models = feed.feedItems().size();
    if (table.numberOfSections() == 0)
        return models == 0;
    if (size_t(table.numberOfRows(0)) != models)
        return false;
    // A table out of sight (a page beside the one shown) makes no cells.
    const bool inSight = table.isVisible() && !table.bounds().isEmpty();
    return models == 0 || !inSight || !table.visibleCells().empty();
}

} // namespace

bool shownFeedsAreLaidOut(ui::Window& window) {
    std::vector<std::pair<const ui::TableView*, std::shared_ptr<ferrolin::FeedController>>> feeds;
    for (const ui::TableView* table : window.findChildren<ui::TableView*>()) {
        if (auto feed = std::dynamic_pointer_cast<ferrolin::FeedController>(table->dataSource()))
            feeds.emplace_back(table, std::move(feed));
    }
    if (feeds.empty())
        return true;
    // Laid out only when it shows a feed: a pass more on another page would configure its
    // cells once more than the page's own turns do.
    window.layoutIfNeeded();
    return std::all_of(feeds.begin(), feeds.end(),
                       [](const auto& feed) { return isLaidOut(*feed.first, *feed.second); });
}

void waitForShownFeeds(ui::Window& window, const char* page, int boundMilliseconds) {
    if (!foundation::RunLoop::runUntil([&] { return shownFeedsAreLaidOut(window); },
                                       boundMilliseconds))
        qFatal("a feed of the page \"%s\" was not in its rows after %d ms", page,
               boundMilliseconds);
}

} // namespace screens
