// Which links the app hands to the desktop's web browser: http and https links with a host and
// without user info. Anything else (another scheme, a link that names a user or a password, a
// link with no host) could start another program or leak a credential, and stays in the app.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class DesktopWebLink {
public:
    /// Why `url` may not go to the desktop, in words that never quote the link (it may hold a
    /// token or a password); nothing when it may.
    static std::optional<QString> refusal(const QUrl& url);
};

} // namespace ferrolin
