// The navigation coordinator of the assistant tab: every move inside the assistant and out of
// it goes through it. It follows links out of the assistant and names the result lists behind
// a view-all link; opening the assistant's own screens is the part the tab's screens provide.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class AssistantModuleController {
public:
    virtual ~AssistantModuleController() = default;

    /// Hands `url` to the app's deep-link controller when it is one of the app's deep links
    /// (a "zr" link or a web link of the service); any other address opens nothing.
    virtual void openDeeplink(const std::optional<QUrl>& url);
    /// Opens the full result list at a view-all `endpoint` (as the service sent it).
    virtual void showResultsFeed(const QString& endpoint) = 0;

    /// The title of the result list at a view-all `endpoint`: the decoded value of the first
    /// query item whose text holds "query" (the endpoint is escaped once first); nothing when
    /// there is no such single "name=value" item.
    static std::optional<QString> resultsFeedTitle(const QString& endpoint);
};

} // namespace ferrolin
