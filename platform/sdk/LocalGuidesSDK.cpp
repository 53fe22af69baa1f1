/*
 * Stores the launch values and the links it accepts in memory.
 */
#include "platform/sdk/LocalGuidesSDK.h"

namespace sdk {

LocalGuidesSDK& LocalGuidesSDK::shared() {
    static LocalGuidesSDK& guides = *new LocalGuidesSDK();
    return guides;
}

void LocalGuidesSDK::initialize(const QString& appKey, const QString& companyName,
                                const QVariantMap& parameters) {
    appKey_ = appKey;
    companyName_ = companyName;
    parameters_ = parameters;
}

bool LocalGuidesSDK::handleURL(const QUrl& url) {
    // The scheme only has to contain the word: "my-guides-app" is taken, "https" is not. An empty
    // app key still counts as initialised.
    if (!isInitialized() || !url.scheme().toLower().contains(QLatin1String(schemeWord)))
        return false;
    handledURLs_.append(url);
    return true;
}

} // namespace sdk
