/*
 * Setting a cookie first removes those it replaces, so the new one lands at the list's end.
 */
#include "platform/net/WebsiteDataStore.h"

namespace net {

void WebsiteDataStore::setCookie(const HTTPCookie& cookie) {
    httpCookies.removeIf([&](const HTTPCookie& stored) {
        return stored.name == cookie.name && stored.domain == cookie.domain &&
               stored.path == cookie.path;
    });
    httpCookies.append(cookie);
}

} // namespace net
