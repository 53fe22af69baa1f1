/*
 * Builds a web view configuration from the session's cookies and hands it to a callback, which may
 * run inside the call or later, so callers must cope with both orders.
 */
#include "Extensions/WebViewConfigurationZR.h"

#include "platform/foundation/DispatchQueue.h"

namespace ferrolin {

void WebViewConfigurationZR::withSessionCookies(
    const std::optional<QList<net::HTTPCookie>>& cookies, Completion completion) {
    net::WebViewConfiguration configuration;
    if (!cookies) {
        completion(configuration);
        return;
    }
    net::WebsiteDataStore store = net::WebsiteDataStore::nonPersistent();
    for (const net::HTTPCookie& cookie : *cookies)
        store.setCookie(cookie);
    configuration.websiteDataStore = std::move(store);
    // The task owns the configuration and the callback, since this function may have returned
    // before it runs.
    foundation::DispatchQueue::main().async(
        [configuration = std::move(configuration), completion = std::move(completion)] {
            completion(configuration);
        });
}

} // namespace ferrolin
