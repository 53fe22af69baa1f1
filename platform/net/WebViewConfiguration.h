// How an in-app web view is set up, as a value that the web-view layer takes when it builds
// the view: the website data store it uses.
#pragma once

#include "platform/net/WebsiteDataStore.h"

#include <optional>

namespace net {

struct WebViewConfiguration {
    /// The store of the view; none means the platform's default, persistent store.
    std::optional<WebsiteDataStore> websiteDataStore;
};

} // namespace net
