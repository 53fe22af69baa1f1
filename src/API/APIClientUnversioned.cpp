#include "API/APIClientUnversioned.h"

#include "API/SharedAPIClient.h"
#include "Lib/Environment.h"

namespace ferrolin {

namespace {

/// The v2 base URL without its last path segment: ".../api/v2" becomes ".../api/".
std::optional<QUrl> unversionedBaseURL() {
    std::optional<QUrl> url = Environment::sharedInstance().baseV2Url();
    if (url)
        url = url->resolved(QUrl(u"."_qs));
    return url;
}

} // namespace

const std::shared_ptr<APIClientUnversioned>& APIClientUnversioned::shared() {
    static const auto* client = new std::shared_ptr<APIClientUnversioned>(
        makeSharedAPIClient<APIClientUnversioned>(unversionedBaseURL()));
    return *client;
}

} // namespace ferrolin
