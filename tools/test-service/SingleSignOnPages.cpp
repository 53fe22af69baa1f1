/*
 * Serves sign-in forms from site pages and checks what they post. `load` accepts an entry only if
 * its pages exist in the site and the form has a place for its error, so `answer` can rely on both
 * while it is given the same site. `answer` finds the page by path, shows it for a read, and for a
 * post either redirects with a session cookie or shows the form again with the error.
 */
#include "tools/test-service/SingleSignOnPages.h"

#include "tools/test-service/FormFields.h"
#include "tools/test-service/SeededJson.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/SiteFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <string_view>

namespace testservice {
namespace {

const char* const fileName = "single-sign-on.json";

// Whether the two secrets are the same, in a time that does not tell how much of them matched.
bool sameSecret(std::string_view given, std::string_view expected) {
    // An empty expected secret matches nothing, not even an empty entry, and it would make the
    // modulo below divide by zero.
    if (expected.empty())
        return false;
    // Differences are only ever added with |=, so a length mismatch stays: "abab" against "ab"
    // agrees at each place through the modulo, yet the starting 1 refuses it. The loop has no
    // early exit.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (size_t at = 0; at < given.size(); ++at)
        difference |= static_cast<unsigned char>(given[at] ^ expected[at % expected.size()]);
    return difference == 0;
}

// A cookie's value as a server may send it without quoting (RFC 6265's cookie-octets, fewer).
bool isCookieValue(const QString& text) {
    // The whole text must match, and at least one character. A ";" or a space would end the value
    // or start another attribute in the Set-Cookie header.
    static const QRegularExpression value(QStringLiteral("\\A[A-Za-z0-9._~-]+\\z"));
    return value.match(text).hasMatch();
}

bool isUrlEncodedForm(const std::string& contentType) {
    // Parameters may follow, as in "; charset=UTF-8", but a longer type name that merely starts
    // the same does not match.
    static const QRegularExpression urlEncoded(
        QStringLiteral("\\Aapplication/x-www-form-urlencoded\\s*(;|\\z)"),
        QRegularExpression::CaseInsensitiveOption);
    return urlEncoded.match(QString::fromStdString(contentType)).hasMatch();
}

bool isSitePath(const QString& text) {
    return text.startsWith(u'/');
}

} // namespace

bool SingleSignOnPages::load(const std::string& dataDir, const SiteFiles& site,
                             std::string& error) {
    const QString path =
        QDir(QString::fromStdString(dataDir)).filePath(QString::fromLatin1(fileName));
    if (!QFileInfo::exists(path)) {
        // A missing file is a valid state, not an error: pages from an earlier load go, and
        // `answer` then matches nothing.
        pages_.clear();
        return true;
    }
    const std::optional<QJsonArray> entries =
        SeededJson::readArray(path, QStringLiteral("pages"), error);
    if (!entries)
        return false;
    // Collected aside, so that a faulty entry leaves `pages_` as it was.
    std::vector<Page> pages;
    for (const QJsonValue& entry : *entries) {
        const QJsonObject fields = entry.toObject();
        // A field that is missing or not a text reads as "", and the checks below refuse "" for
        // each of the six fields.
        const auto text = [&fields](const char* name) {
            return fields.value(QString::fromLatin1(name)).toString();
        };
        const std::string where = path.toStdString() + ", page " + std::to_string(pages.size() + 1);
        // The values are given by position and must keep the order of Page's members; most are
        // plain strings, so the compiler would not notice a swap.
        Page page{text("page").toStdString(),       text("email"),
                  text("password").toStdString(),   text("session_id").toStdString(),
                  text("onboarding").toStdString(), text("error")};
        if (!isSitePath(text("page")) || page.email.isEmpty() || page.password.empty() ||
            page.error.isEmpty()) {
            error = where + ": \"page\" (a path), \"email\", \"password\" and \"error\" must be "
                            "texts that are not empty";
            return false;
        }
        if (!isCookieValue(text("session_id"))) {
            error = where + ": \"session_id\" must be letters, digits, '.', '_', '~' or '-'";
            return false;
        }
        // The redirect after a sign-in leads here, so the page has to exist.
        if (!isSitePath(text("onboarding")) ||
            !text("onboarding").endsWith(QStringLiteral("/onboarding")) ||
            !site.find(page.onboarding)) {
            error = where + ": \"onboarding\" must be a page of the site whose path ends "
                            "\"/onboarding\"";
            return false;
        }
        const std::optional<SiteFiles::File> shown = site.find(page.path);
        // Without the mark there is nowhere to put the error, and a refused sign-in would look
        // like a fresh form.
        if (!shown || shown->body.find(errorMark) == std::string::npos) {
            error = where + ": \"page\" must be a page of the site that marks its error with " +
                    errorMark;
            return false;
        }
        pages.push_back(std::move(page));
    }
    pages_ = std::move(pages);
    return true;
}

std::optional<Response> SingleSignOnPages::answer(const RecordedRequest& request,
                                                  const SiteFiles& site) const {
    const Page* page = pageAt(request.path);
    if (!page)
        return std::nullopt;
    if (request.method == "GET" || request.method == "HEAD")
        return shown(*page, site, false);
    // Another method on a known page is left to the caller, like a path that is no page.
    if (request.method != "POST")
        return std::nullopt;
    if (!signsIn(*page, request))
        return shown(*page, site, true);
    Response signedIn;
    // 303 makes the browser fetch the next page with GET, so the posted password is not sent on to
    // it.
    signedIn.status = 303;
    signedIn.contentType = "text/html; charset=utf-8";
    // Location still holds the placeholder and has to be filled with the base URL before it is
    // sent. The cookie has no expiry, so it lasts for the browser's session, and Path=/ sends it
    // to every path of the service, not just those beside the form.
    signedIn.headers = {
        {"Location", ServiceUrl::placeholder + page->onboarding},
        {"Set-Cookie",
         std::string(sessionCookie) + "=" + page->sessionId + "; Path=/; HttpOnly; SameSite=Lax"},
        {"Cache-Control", "no-store"},
    };
    return signedIn;
}

// Paths are compared exactly, and the first of two equal ones wins. The pointer leads into
// `pages_` and is valid only until the next successful load replaces them.
const SingleSignOnPages::Page* SingleSignOnPages::pageAt(const std::string& path) const {
    for (const Page& page : pages_)
        if (page.path == path)
            return &page;
    return nullptr;
}

bool SingleSignOnPages::signsIn(const Page& page, const RecordedRequest& request) {
    // The page's form, each field once; nothing else signs in.
    if (!isUrlEncodedForm(request.header("content-type")))
        return false;
    const std::multimap<std::string, std::string> form = FormFields::urlEncodedItems(request.body);
    // A missing or repeated field is refused, which also makes it valid to dereference the two
    // find() results below.
    if (form.count("email") != 1 || form.count("password") != 1)
        return false;
    // Both are checked whatever the address, so the answer's time does not tell a member's
    // address from a stranger's.
    const bool rightEmail = QString::fromStdString(form.find("email")->second)
                                .compare(page.email, Qt::CaseInsensitive) == 0;
    // The address ignores case but the password does not.
    const bool rightPassword = sameSecret(form.find("password")->second, page.password);
    return rightEmail && rightPassword;
}

std::optional<Response> SingleSignOnPages::shown(const Page& page, const SiteFiles& site,
                                                 bool refused) {
    std::optional<SiteFiles::File> file = site.find(page.path);
    if (!file)
        return std::nullopt;
    // The error is plain text from the data, so it is escaped before it goes into the page: a "<"
    // in it shows as that character. Before any refusal the text is empty, which simply removes
    // the mark.
    const std::string error = refused ? "<p class=\"sign-in-error\" role=\"alert\">" +
                                            page.error.toHtmlEscaped().toStdString() + "</p>"
                                      : std::string();
    std::string& body = file->body;
    const std::string_view mark(errorMark);
    // The search goes on after the inserted text, so an error that itself contained the mark could
    // not keep the loop running. A mark at 100 replaced by 60 characters continues at 160.
    for (size_t at = body.find(mark); at != std::string::npos;
         at = body.find(mark, at + error.size()))
        body.replace(at, mark.size(), error);
    Response response;
    response.body = std::move(body);
    response.contentType = file->contentType;
    // A page that may show a refusal is never kept.
    response.headers = {{"Cache-Control", "no-store"}};
    return response;
}

} // namespace testservice
