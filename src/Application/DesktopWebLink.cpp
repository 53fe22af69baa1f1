/*
 * Names the first rule a link breaks, tested in a fixed order (validity, scheme, user info, host);
 * a link that breaks none gets no reason back.
 */
#include "Application/DesktopWebLink.h"

namespace ferrolin {

std::optional<QString> DesktopWebLink::refusal(const QUrl& url) {
    if (!url.isValid())
        return u"it is not a valid link"_qs;
    if (url.scheme() != u"https"_qs && url.scheme() != u"http"_qs)
        return u"its scheme is neither http nor https"_qs;
    if (!url.userInfo().isEmpty())
        return u"it names a user or a password"_qs;
    if (url.host().isEmpty())
        return u"it names no host"_qs;
    return std::nullopt;
}

} // namespace ferrolin
