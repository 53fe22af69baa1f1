// Asks the service, before each load of one of its own videos, for the video's current address
// and the cookies that grant access to it: GET "feed/<item id>/video/credentials" with the
// current program. Nothing is kept or retried.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/ZRAPIError.h"

#include <QByteArray>
#include <QJsonObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SessionCache;
class ZRFeedItem;

/// A video to open: its address and the one "Cookie" header its request carries.
struct VideoAsset {
    QUrl url;
    QByteArray cookieHeader;
};

class ZRVideoLoader {
public:
    /// The asset on success; the client's error (possibly none) on failure; neither for an
    /// answer without a usable address.
    using Completion =
        std::function<void(const std::optional<VideoAsset>&, const std::optional<ZRAPIError>&)>;

    /// Over the shared version-2 client and the shared session cache.
    static ZRVideoLoader& shared();
    ZRVideoLoader(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session);

    /// Calls `completion` exactly once.
    void load(const ZRFeedItem& item, Completion completion);

    /// The asset of a credentials answer: "video_url" (text forming an http(s) address) and
    /// "cookies" (name to {"value": text}, joined "a=1; b=2"); none without either.
    static std::optional<VideoAsset> asset(const QJsonObject& answer);

private:
    std::shared_ptr<ZRAPIClientProtocol> client_;
    SessionCache& session_;
};

} // namespace ferrolin
