// Deep links and push payloads: link texts through both grammars and the service-host check,
// query values, second-start options, and push payloads down to the link they carry. A link
// that detection accepts is a "zr" link or an https link of the service's host, and parsing
// the same URL twice gives the same link.
#include "Application/RemoteNotificationPayload.h"
#include "Routing/DeeplinkDetector.h"
#include "platform/net/InstanceRequest.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QStringList fuzzWebHosts = {QStringLiteral("app.ferrolin.example")};

void parseLink(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const std::optional<ferrolin::DeeplinkType> type =
        ferrolin::DeeplinkDetector::detect(url, fuzzWebHosts);
    if (type) {
        fuzz::check(url.scheme() == QLatin1String("zr") ||
                        ferrolin::DeeplinkDetector::isServiceWebLink(url, fuzzWebHosts),
                    "only zr links and the service's web links are deep links");
        fuzz::check(ferrolin::DeeplinkDetector::detect(url, fuzzWebHosts) == type,
                    "parsing is pure");
    }
    ferrolin::DeeplinkDetector::parseUniversalLink(url);
    for (const char* name : {"tok", "loc", "category", "program"})
        ferrolin::DeeplinkDetector::queryValue(url, QString::fromLatin1(name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (size < 1)
        return 0;
    const QByteArray input = fuzz::bytes(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: // a link as a start's argument or a web page hands it over
        parseLink(QString::fromUtf8(input));
        break;
    case 1: { // a push payload handed to the running app
        const QJsonDocument document = QJsonDocument::fromJson(input);
        if (!document.isObject())
            break;
        const QVariantMap payload = document.object().toVariantMap();
        ferrolin::RemoteNotificationPayload::title(payload);
        if (const std::optional<QUrl> url = ferrolin::RemoteNotificationPayload::link(payload))
            parseLink(url->toString(QUrl::FullyEncoded));
        break;
    }
    default: // the arguments of a second start
        net::InstanceRequest::options(QString::fromUtf8(input).split(QLatin1Char('\n')));
        net::InstanceRequest::urls(QString::fromUtf8(input).split(QLatin1Char('\n')));
        break;
    }
    return 0;
}
