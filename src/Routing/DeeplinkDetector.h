// Which URLs are deep links, and what each one means. Two forms arrive: "zr" links (push
// payloads, links in the app's own web pages and assistant results) and web links of the
// service's web app (opened from e-mails or the web, or tapped in a web page).
//
// Parsing is pure and never fails in any other way than giving nothing ("not a deep link").
// `detect` accepts a web link only over https from one of the service's own web-app hosts, so a
// page of another site cannot start a password reset or move the app; the two grammar parsers
// look at neither scheme nor host, for screens that already know where a link comes from.
//
// Query values are looked up by their exact, percent-decoded parameter name and come back
// percent-decoded, so a parameter such as "stok" is never taken for "tok".
#pragma once

#include "Routing/DeeplinkType.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace ferrolin {

class DeeplinkDetector {
public:
    static constexpr const char* customScheme = "zr";
    /// The environment configuration's entry naming the service's web-app host.
    static constexpr const char* webAppHostEntry = "webAppHost";

    /// A "zr" link by the custom grammar; any other link, when it is a link of the service's
    /// web app (`webAppHosts`), by the web grammar.
    static std::optional<DeeplinkType> detect(const QUrl& url);
    static std::optional<DeeplinkType> detect(const QUrl& url, const QStringList& webAppHosts);
    /// Nothing unless the scheme is "zr".
    static std::optional<DeeplinkType> parseCustomSchemeLink(const QUrl& url);
    /// The web grammar, whatever the scheme and host.
    static std::optional<DeeplinkType> parseUniversalLink(const QUrl& url);

    /// The hosts whose https links are the service's: the environment's web-app host and the
    /// host of the current program's web root.
    static QStringList webAppHosts();
    static bool isServiceWebLink(const QUrl& url, const QStringList& webAppHosts);

    /// The percent-decoded value of the first query parameter named exactly `name`; nothing
    /// when there is none, when that parameter has no value or more than one "=", or when its
    /// value does not decode.
    static std::optional<QString> queryValue(const QUrl& url, const QString& name);
    /// The last path component as the platform reads it, percent-decoded on its own (so an
    /// encoded "/" stays inside it): "" for an empty path, "/" for "/" alone, else the last
    /// component once trailing slashes are gone.
    static QString lastPathComponent(const QUrl& url);
    /// A decimal integer with an optional sign that fits 64 bits, and nothing else.
    static std::optional<qint64> integer(const QString& text);
};

} // namespace ferrolin
