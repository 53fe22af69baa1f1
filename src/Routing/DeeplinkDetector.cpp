/*
 * Turns a URL into a DeeplinkType, or into nothing when it is not a deep link. `detect` picks the
 * grammar: the custom scheme goes to parseCustomSchemeLink, where the host chooses the destination
 * and the last path component is its id; other links must pass isServiceWebLink before
 * parseUniversalLink reads their path and then their fragment. Both grammars take the campaign
 * token from the query parameter "tok" and build the result through DeeplinkType's factories. No
 * state is kept here, but the one-argument `detect` reads the allowed hosts from the environment
 * and the session on each call that needs them.
 */
#include "Routing/DeeplinkDetector.h"

#include "Lib/Environment.h"
#include "Lib/SessionCache.h"
#include "Models/StringlyTypedId.h"
#include "platform/foundation/PercentEncoding.h"

namespace ferrolin {

namespace {

using Kind = DeeplinkType::Kind;

// The path's components as the platform splits them: an absolute path starts with "/". Each
// component is decoded on its own, so an encoded "/" stays inside its component.
QStringList pathComponentsOfLink(const QUrl& url) {
    // The path is taken still encoded so that the split sees only real separators: "/a%2Fb/7/"
    // gives "/", "a/b" and "7". Decoding first would cut the first component in two.
    const QString path = url.path(QUrl::FullyEncoded);
    QStringList components;
    if (path.startsWith(u'/'))
        components << u"/"_qs;
    // A piece that does not decode is kept as it was written, so a malformed escape does not lose
    // the component or shift the ones after it.
    for (const QString& piece : path.split(u'/', Qt::SkipEmptyParts))
        components << foundation::PercentEncoding::removing(piece).value_or(piece);
    return components;
}

} // namespace

QString DeeplinkDetector::lastPathComponent(const QUrl& url) {
    // The list is empty only for an empty path. "/" alone still has one component, which is why
    // callers can meet "/" as an id.
    const QStringList components = pathComponentsOfLink(url);
    return components.isEmpty() ? QString() : components.last();
}

std::optional<qint64> DeeplinkDetector::integer(const QString& text) {
    return StringlyTypedId::parse(text);
}

std::optional<QString> DeeplinkDetector::queryValue(const QUrl& url, const QString& name) {
    if (!url.hasQuery())
        return std::nullopt;
    // Splitting comes before decoding here too: "tok=a%26b" is one parameter whose value is "a&b",
    // not two parameters.
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString& piece : query.split(u'&')) {
        // Empty parts are skipped, so "tok=" leaves one part and "tok=a=b" leaves three; neither
        // passes the size check below. For an empty piece, as in "a=1&&b=2", value(0) gives an
        // empty string where at(0) would be out of range.
        const QStringList parts = piece.split(u'=', Qt::SkipEmptyParts);
        const std::optional<QString> pieceName =
            foundation::PercentEncoding::removing(parts.value(0));
        if (!pieceName || *pieceName != name)
            continue;
        // The first parameter of that name decides, even when it has no usable value.
        if (parts.size() != 2)
            return std::nullopt;
        return foundation::PercentEncoding::removing(parts.at(1));
    }
    return std::nullopt;
}

std::optional<DeeplinkType> DeeplinkDetector::detect(const QUrl& url) {
    // Tested before webAppHosts() is called, so a custom link needs neither the configuration nor
    // the session.
    if (url.scheme() == QLatin1String(customScheme))
        return parseCustomSchemeLink(url);
    return detect(url, webAppHosts());
}

std::optional<DeeplinkType> DeeplinkDetector::detect(const QUrl& url,
                                                     const QStringList& webAppHosts) {
    if (url.scheme() == QLatin1String(customScheme))
        return parseCustomSchemeLink(url);
    if (!isServiceWebLink(url, webAppHosts))
        return std::nullopt;
    return parseUniversalLink(url);
}

// Both hosts are lower-cased because isServiceWebLink compares them with a lower-cased host. Empty
// ones are left out; with neither known the list is empty and no web link is accepted. The program
// is read anew on each call, so the list follows the session's current program.
QStringList DeeplinkDetector::webAppHosts() {
    QStringList hosts;
    const QString configured =
        Environment::sharedInstance().config().value(QLatin1String(webAppHostEntry)).toString();
    if (!configured.isEmpty())
        hosts << configured.toLower();
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    if (program && program->tameruneRootUrl && !program->tameruneRootUrl->host().isEmpty())
        hosts << program->tameruneRootUrl->host().toLower();
    return hosts;
}

// The host must equal an entry as a whole, so a subdomain of a listed host does not count. A link
// with user info is refused even when its host matches.
bool DeeplinkDetector::isServiceWebLink(const QUrl& url, const QStringList& webAppHosts) {
    return url.isValid() && url.scheme() == u"https"_qs && url.userInfo().isEmpty() &&
           !url.host().isEmpty() && webAppHosts.contains(url.host().toLower());
}

std::optional<DeeplinkType> DeeplinkDetector::parseCustomSchemeLink(const QUrl& url) {
    if (url.scheme() != QLatin1String(customScheme))
        return std::nullopt;
    const std::optional<QString> token = queryValue(url, u"tok"_qs);
    const QString host = url.host();
    const QString id = lastPathComponent(url);
    if (host.isEmpty())
        return DeeplinkType::plain(Kind::home, token);
    // With host "post" and path "/42" this gives feed item 42. An id that is not an integer gives
    // nothing rather than home, while "post" without a path skips this block and ends at the home
    // link on the last line. "comments" follows the same rule.
    if (host == u"post"_qs && !id.isEmpty()) {
        if (const std::optional<qint64> itemId = integer(id))
            return DeeplinkType::feedItem(*itemId, false, token);
        return std::nullopt;
    }
    if (host == u"comments"_qs && !id.isEmpty()) {
        if (const std::optional<qint64> itemId = integer(id))
            return DeeplinkType::feedItemComments(*itemId, token);
        return std::nullopt;
    }
    // The channel id stays text here, so unlike a post or profile id it is not checked to be a
    // number.
    if (host == u"explore"_qs)
        return DeeplinkType::explore(id.isEmpty() ? std::nullopt : std::optional(id), token);
    if (host == u"profile"_qs) {
        // The own profile without an id (or with "/" alone); a one-digit id counts as an id.
        if (id.isEmpty() || id == u"/"_qs)
            return DeeplinkType::profile(std::nullopt, token);
        if (const std::optional<qint64> profileId = integer(id))
            return DeeplinkType::profile(profileId, token);
        return std::nullopt;
    }
    if (host == u"submit"_qs)
        return DeeplinkType::plain(Kind::submit, token);
    if (host == u"menu"_qs)
        return DeeplinkType::plain(Kind::orgMenu, token);
    if (host == u"activities"_qs)
        return DeeplinkType::plain(Kind::recentActivity, token);
    if (host == u"bookmarks"_qs) {
        // A missing or non-numeric "loc" only drops the index; the bookmarks still open.
        const std::optional<QString> location = queryValue(url, u"loc"_qs);
        return DeeplinkType::bookmarks(location ? integer(*location) : std::nullopt, token);
    }
    if (host == u"feedfilter"_qs)
        return DeeplinkType::feedFilter(id, token);
    if (host == u"notifications"_qs)
        return DeeplinkType::plain(Kind::notifications, token);
    // Without a usable "category" the search type is "default", the same one the web grammar gives
    // for "search".
    if (host == u"search"_qs)
        return DeeplinkType::search(queryValue(url, u"category"_qs).value_or(u"default"_qs), token);
    if (host == u"assistant"_qs)
        return DeeplinkType::plain(Kind::assistant, token);
    // An unknown host still counts as a deep link and opens home.
    return DeeplinkType::plain(Kind::home, token);
}

std::optional<DeeplinkType> DeeplinkDetector::parseUniversalLink(const QUrl& url) {
    const QStringList components = pathComponentsOfLink(url);
    // The two account words may stand anywhere in the path. Other links must end in "zr4", with or
    // without a trailing slash, or they are not deep links.
    const bool confirmsEmail = components.contains(u"email_confirmations"_qs);
    const qsizetype resetAt = components.indexOf(u"password_resets"_qs);
    if (!confirmsEmail && resetAt < 0 && lastPathComponent(url) != u"zr4"_qs)
        return std::nullopt;
    const std::optional<QString> token = queryValue(url, u"tok"_qs);
    // Confirmation is tested first, so it wins when a path holds both account words. The link
    // carries no campaign token.
    if (confirmsEmail)
        return DeeplinkType::plain(Kind::verifyEmail);
    // The reset token is the component after the word: "/password_resets/abc" splits into "/",
    // "password_resets" and "abc", so resetAt is 1 and the token is at 2. With nothing after the
    // word, the link is read on by its fragment.
    if (resetAt >= 0 && resetAt + 1 < components.size())
        return DeeplinkType::setPassword(components.at(resetAt + 1));
    if (!url.hasFragment())
        return DeeplinkType::plain(Kind::home, token);

    // The fragment is decoded before the split, so here an encoded "/" does separate pieces,
    // unlike in the path. Empty pieces are kept, so at(0) exists even for an empty fragment, and
    // the counts below include a trailing empty piece.
    const QStringList pieces = url.fragment(QUrl::FullyDecoded).split(u'/');
    const qsizetype count = pieces.size();
    const QString& first = pieces.at(0);
    // Reads the id from the second piece and passes it to `make`; a non-integer gives nothing. It
    // must be called only when there are at least two pieces, which each caller checks first.
    const auto itemAt1 = [&](auto make) -> std::optional<DeeplinkType> {
        if (const std::optional<qint64> id = integer(pieces.at(1)))
            return make(*id);
        return std::nullopt;
    };
    // Extra pieces are allowed here, so "feed/12/x" opens item 12, whereas the "contents" forms
    // need an exact count. "feed" alone falls through to home.
    if (first == u"feed"_qs && count >= 2)
        return itemAt1([&](qint64 id) { return DeeplinkType::feedItem(id, false, token); });
    if (first == u"contents"_qs && count == 2)
        return itemAt1([&](qint64 id) { return DeeplinkType::feedItem(id, true, token); });
    if (first == u"contents"_qs && count == 3 && pieces.at(2) == u"comments"_qs)
        return itemAt1([&](qint64 id) { return DeeplinkType::feedItemComments(id, token); });
    if (first == u"explore"_qs)
        return DeeplinkType::explore(count == 1 ? std::nullopt : std::optional(pieces.at(1)),
                                     token);
    if (first == u"profile"_qs) {
        if (count == 1)
            return DeeplinkType::profile(std::nullopt, token);
        return itemAt1([&](qint64 id) { return DeeplinkType::profile(id, token); });
    }
    if (first == u"submit"_qs)
        return DeeplinkType::plain(Kind::submit, token);
    if (first == u"orgmenu"_qs)
        return DeeplinkType::plain(Kind::orgMenu, token);
    if (first == u"activities"_qs)
        return DeeplinkType::plain(Kind::recentActivity, token);
    // This grammar reads no location, so no index is set.
    if (first == u"bookmarks"_qs)
        return DeeplinkType::bookmarks(std::nullopt, token);
    if (first == u"feedfilter"_qs && count == 2)
        return DeeplinkType::feedFilter(pieces.at(1), token);
    if (first == u"notifications"_qs && count == 1)
        return DeeplinkType::plain(Kind::notifications, token);
    if (first == u"search"_qs && count == 1)
        return DeeplinkType::search(u"default"_qs, token);
    if (first == u"assistant"_qs && count == 1)
        return DeeplinkType::plain(Kind::assistant, token);
    // "assistant/x/y" opens a search of type "y"; the middle piece is not looked at. With two
    // pieces neither assistant rule matches and the link opens home.
    if (first == u"assistant"_qs && count == 3)
        return DeeplinkType::search(pieces.at(2), token);
    return DeeplinkType::plain(Kind::home, token);
}

} // namespace ferrolin
