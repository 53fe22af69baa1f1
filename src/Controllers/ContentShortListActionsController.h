// Opens the content items tapped in the short lists of the profile and submit tabs (bookmarks,
// activity, the member's posts). Like a tap on a feed card, it refuses archived and unpublished
// items and marks the opened item viewed, but it sends no analytics, opens messages in the
// single-item feed and natively played videos in the video screen, and gives the content
// screens it opens a tool-bar actions object of its own (without a delegate, so their events
// carry no feed position).
//
// One per screen that shows short lists, living as long as that screen. Keeps no state between
// taps. Main thread only.
#pragma once

#include "Controllers/ToolBarActions.h"
#include "Lib/StorageProtocol.h"

#include <memory>

namespace ferrolin {

class ApplicationRouterProtocol;
class ZRFeedItem;
class ZRReactionsAPIFactory;
class ZRStatusAlertController;

/// What the short-list actions reach; by default the router's store and clients
/// and the app's UI services.
struct ContentShortListActionsServices {
    ZRReactionsAPIFactory* reactions = nullptr;
    StorageProtocol* storage = nullptr;
    StorageProtocol::Store store;
    ZRStatusAlertController* alerts = nullptr;
    /// For the tool-bar actions made at creation.
    ToolBarActions::Services toolBarActions;
};

class ContentShortListActionsController {
public:
    using Services = ContentShortListActionsServices;

    explicit ContentShortListActionsController(std::shared_ptr<ApplicationRouterProtocol> router,
                                               Services services = {});

    const std::shared_ptr<ToolBarActions>& toolBarActionsController() const {
        return toolBarActionsController_;
    }

    /// Opens the tapped short-list entry; anything but a content item is ignored.
    void openItem(const std::shared_ptr<ZRFeedItem>& object);

private:
    std::shared_ptr<ApplicationRouterProtocol> router_;
    Services services_;
    std::shared_ptr<ToolBarActions> toolBarActionsController_;
};

} // namespace ferrolin
