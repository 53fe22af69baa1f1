// Where a web view keeps its cookies and site data. The default store is persistent and
// shared by every web view that uses it; a non-persistent store lives only with the web view
// configuration that holds it and starts with the cookies set on it.
#pragma once

#include "platform/net/HTTPCookie.h"

#include <QList>

namespace net {

struct WebsiteDataStore {
    bool isPersistent = true;
    /// The cookies set on the store, in the order they were set.
    QList<HTTPCookie> httpCookies;

    /// A store of its own that nothing else reads and that is never written to disk.
    static WebsiteDataStore nonPersistent() { return WebsiteDataStore{false, {}}; }

    /// Sets `cookie`, replacing one of the same name, domain and path.
    void setCookie(const HTTPCookie& cookie);
};

} // namespace net
