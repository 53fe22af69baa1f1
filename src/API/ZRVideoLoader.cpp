/*
 * Asks for the credentials of one video and turns the answer into an address with its Cookie
 * header. load sends the request and maps the body through asset, which touches no state and can
 * be called without a loader. An answer that asset refuses is still a successful request: the
 * completion then gets neither an asset nor an error.
 */
#include "API/ZRVideoLoader.h"

#include "API/APIClientV2.h"
#include "API/Endpoint.h"
#include "Lib/SessionCache.h"
#include "Models/ZRFeedItem.h"

#include <QJsonValue>

namespace ferrolin {

ZRVideoLoader& ZRVideoLoader::shared() {
    static ZRVideoLoader& loader =
        *new ZRVideoLoader(APIClientV2::shared(), SessionCache::sharedInstance());
    return loader;
}

ZRVideoLoader::ZRVideoLoader(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session)
    : client_(std::move(client)), session_(session) {}

void ZRVideoLoader::load(const ZRFeedItem& item, Completion completion) {
    const std::optional<Program>& program = session_.program();
    // Without a current program the request is still sent, with an empty program_id.
    const QString programId = program ? QString::number(program->programId) : QString();
    using Found = std::optional<VideoAsset>;
    Endpoint::send<Found>(
        *client_, nullptr,
        {.method = u"GET"_qs,
         .path = u"feed/"_qs + QString::number(item.Id) + u"/video/credentials"_qs,
         .parameters = net::RequestParameters{{u"program_id"_qs, programId}},
         .mapBody = [](const std::optional<QJsonValue>& body) -> Found {
             return body && body->isObject() ? asset(body->toObject()) : std::nullopt;
         },
         .defaultError = std::nullopt},
        pairReply<Found>(std::move(completion)));
}

std::optional<VideoAsset> ZRVideoLoader::asset(const QJsonObject& answer) {
    const QJsonValue cookies = answer.value(u"cookies"_qs);
    const QJsonValue address = answer.value(u"video_url"_qs);
    if (answer.isEmpty() || !cookies.isObject() || !address.isString())
        return std::nullopt;
    // Strict parsing refuses a malformed address instead of repairing it, as Qt's tolerant mode
    // would.
    const QUrl url(address.toString(), QUrl::StrictMode);
    // Only an address the player may open: the video goes over the web, nowhere else.
    if (!url.isValid() || (url.scheme() != u"https"_qs && url.scheme() != u"http"_qs) ||
        url.host().isEmpty())
        return std::nullopt;
    QByteArrayList pairs;
    const QJsonObject jar = cookies.toObject();
    for (auto cookie = jar.begin(); cookie != jar.end(); ++cookie) {
        // An entry that is no object, or whose value is no text, is skipped and the rest is kept:
        // {"a": {"value": "1"}, "b": {"value": 2}} gives "a=1".
        const QJsonValue value = cookie.value().toObject().value(u"value"_qs);
        if (cookie.value().isObject() && value.isString())
            pairs << cookie.key().toUtf8() + '=' + value.toString().toUtf8();
    }
    // With no usable cookie the header is empty and the asset is still returned.
    return VideoAsset{url, pairs.join("; ")};
}

} // namespace ferrolin
