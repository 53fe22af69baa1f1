// What the application controller asks of the deep-link controller: open a link (from a push,
// a web page or a screen), open a web link the system handed over, and open the link held
// back until the tab bar shows. The application installs its deep-link controller when it builds
// it; until then no link is handled. Screens that open the service's pages (and the sheet that
// a deferred link waits for) reach the installed one here, below the application that owns it.
#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace ferrolin {

class DeeplinkHandling {
public:
    virtual ~DeeplinkHandling() = default;

    /// The installed deep-link controller; none until one is installed. Main thread only.
    static const std::shared_ptr<DeeplinkHandling>& installed();
    static void install(std::shared_ptr<DeeplinkHandling> controller);

    /// Opens `url` when it is a deep link; returns whether it was taken.
    virtual bool openLink(const QUrl& url, const std::optional<QString>& notificationTitle,
                          bool userInitiated) = 0;
    /// A web link the system handed over; returns whether it was taken.
    virtual bool open(const QUrl& url) = 0;
    /// Opens the link held back while it could not open, if any.
    virtual void openDeferredDeepLink() = 0;
};

} // namespace ferrolin
