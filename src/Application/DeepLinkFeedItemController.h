// Opens the one feed item a deep link names. The link carries only an id, so the item is
// fetched first, under the progress spinner; image and message items and natively played
// videos open in the single-item feed screen, everything else in the content screen. A deleted
// item (404) gets a short toast, another failure its error's message.
//
// "ContentCard:read" is recorded only when the content screen actually opened. Main thread;
// the fetch's answer is brought back to the main queue.
#pragma once

#include "API/ZRFeedAPIFactory.h"
#include "Routing/ApplicationRouterProtocol.h"

#include <QString>

#include <memory>
#include <optional>

namespace ferrolin {

class ZRStatusAlertController;

class DeepLinkFeedItemController : public std::enable_shared_from_this<DeepLinkFeedItemController> {
public:
    struct Constants {
        static constexpr double notFoundToastDuration = 4.0;
        static constexpr const char* contentCardReadEvent = "ContentCard:read";
    };

    /// Holds `router` strongly (made with std::make_shared: an answer that arrives after the
    /// controller is gone is dropped); fetches through `feedFactory` (the shared factory by
    /// default).
    explicit DeepLinkFeedItemController(std::shared_ptr<ApplicationRouterProtocol> router,
                                        std::shared_ptr<ZRFeedAPIFactory> feedFactory = nullptr);

    /// Nothing without a current program; otherwise fetches the item and opens it when the
    /// answer arrives. `location` is "push_deeplink" or "email_deeplink".
    void openFeedItem(qint64 itemId, bool isContent, const QString& location,
                      const std::optional<QString>& campaignToken);

    /// Where toasts show; the app-wide presenter unless a test sets another.
    void setStatusAlerts(ZRStatusAlertController* alerts) { alerts_ = alerts; }

private:
    void open(const ZRFeedAPIFactory::Result& result, bool success, qint64 itemId, bool isContent,
              const QString& location, const std::optional<QString>& campaignToken);

    std::shared_ptr<ApplicationRouterProtocol> router_;
    std::shared_ptr<ZRFeedAPIFactory> feedFactory_;
    ZRStatusAlertController* alerts_;
};

} // namespace ferrolin
