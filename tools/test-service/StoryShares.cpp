/*
 * Makes seeded answers speak of the story a request really shares. fill() parses the seeded body,
 * swaps in the story's id, page and member, and writes it back as compact JSON; follow() later
 * reads the id out of the short link that fill() handed out and redirects to the same page. Both
 * look stories up in the SeededRoutes they are given and keep no state of their own. TestService
 * calls them with its mutex held, fill() only for seeded answers with status 200.
 */
#include "tools/test-service/StoryShares.h"
#include "tools/test-service/SeededRoutes.h"
#include "tools/test-service/ServiceUrl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace testservice {
namespace {

// The id of the story that `path` names, when it matches `pattern` (one captured id).
std::optional<qint64> sharedStoryId(const QRegularExpression& pattern, const std::string& path) {
    const QRegularExpressionMatch match = pattern.match(QString::fromStdString(path));
    if (!match.hasMatch())
        return std::nullopt;
    // The patterns allow at most 18 digits, so the number fits a qint64, whose largest value has
    // 19.
    return match.captured(1).toLongLong();
}

// The address of the story's page, as the seeded data writes it; empty for an unknown story.
QString storyPage(const SeededRoutes& seeded, qint64 id) {
    const std::optional<QJsonObject> story = seeded.items().find(id);
    if (!story)
        return QString();
    // A missing member reads as an empty object or string in Qt, so a story without a content_url
    // looks like an unknown one to the callers.
    return story->value(QStringLiteral("attributes"))
        .toObject()
        .value(QStringLiteral("content_url"))
        .toString();
}

// Story 42 gives the placeholder followed by "/t/42", the path that follow() matches. TestService
// puts the real address in place of the placeholder as it answers.
QString shortLinkOf(qint64 id) {
    return QString::fromLatin1(ServiceUrl::placeholder) + QStringLiteral("/t/") +
           QString::number(id);
}

// Ids may come as 12 or "12"; both give "12". Going through toInteger() keeps a long id in plain
// digits, where formatting a double could give an exponent.
QString textOfValue(const QJsonValue& value) {
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// The first element of `array` as an object.
QJsonObject firstOf(const QJsonValue& array) {
    // An absent value, one that is no array and an empty array all give an empty object, so
    // callers need no checks.
    return array.toArray().at(0).toObject();
}

// The first seeded link serves as the template, and the answer holds just that one. For member "7"
// the original address becomes the page with "?u=7"; without a page the member is removed, so that
// the seeded address does not stand for another story.
QJsonObject trackableLinks(QJsonObject answer, qint64 id, const QString& page,
                           const QString& member) {
    QJsonObject link = firstOf(answer.value(QStringLiteral("trackable_links")));
    link.insert(QStringLiteral("short_url"), shortLinkOf(id));
    if (page.isEmpty())
        link.remove(QStringLiteral("uniquified_original_url"));
    else
        link.insert(QStringLiteral("uniquified_original_url"),
                    member.isEmpty() ? page : page + QStringLiteral("?u=") + member);
    answer.insert(QStringLiteral("trackable_links"), QJsonArray{link});
    return answer;
}

// The engagement as the member sent it (its content channel, the link shared), recorded for the
// story's page.
QJsonObject engagements(QJsonObject answer, const QJsonObject& sent, const QString& page,
                        const QString& member) {
    const QJsonObject asked = firstOf(sent.value(QStringLiteral("engagements")));
    const QJsonObject intentSent = firstOf(asked.value(QStringLiteral("share_intents_attributes")));

    QJsonObject engagement = firstOf(answer.value(QStringLiteral("engagements")));
    engagement.insert(QStringLiteral("advocate_id"), member);
    // Written as text whether sent as a number or a string; if the request has none, the seeded
    // channel stays.
    if (asked.contains(QStringLiteral("content_channel_id")))
        engagement.insert(QStringLiteral("content_channel_id"),
                          textOfValue(asked.value(QStringLiteral("content_channel_id"))));
    if (page.isEmpty())
        engagement.remove(QStringLiteral("url"));
    else
        engagement.insert(QStringLiteral("url"), page);
    answer.insert(QStringLiteral("engagements"), QJsonArray{engagement});

    // toObject() gives a copy, so the changed intent has to go back into `linked`, and `linked`
    // into the answer.
    QJsonObject linked = answer.value(QStringLiteral("linked")).toObject();
    QJsonObject intent = firstOf(linked.value(QStringLiteral("share_intents")));
    intent.insert(QStringLiteral("advocate_id"), member);
    if (intentSent.value(QStringLiteral("trackable_url")).isString())
        intent.insert(QStringLiteral("trackable_url"),
                      intentSent.value(QStringLiteral("trackable_url")));
    linked.insert(QStringLiteral("share_intents"), QJsonArray{intent});
    answer.insert(QStringLiteral("linked"), linked);
    return answer;
}

// The preview of a link to a story's page: the story's title, summary and picture, and the page.
// Any other link keeps the seeded preview.
QJsonObject linkPreview(QJsonObject answer, const SeededRoutes& seeded, const QJsonObject& sent) {
    // Only the path of the link counts, so a page address carrying the "?u=7" of a trackable link
    // still finds its story.
    const std::optional<QJsonObject> story = seeded.items().findByPage(
        QUrl(sent.value(QStringLiteral("url")).toString().trimmed()).path());
    if (!story)
        return answer;
    const QJsonObject attributes = story->value(QStringLiteral("attributes")).toObject();
    answer.insert(QStringLiteral("id"), attributes.value(QStringLiteral("id")));
    answer.insert(QStringLiteral("url"), attributes.value(QStringLiteral("content_url")));
    for (const char* text : {"title", "description"})
        answer.insert(QLatin1String(text), attributes.value(QLatin1String(text)).toString());
    // Inserting an undefined value removes the key in Qt: a story without a picture loses both
    // image members instead of showing the seeded picture.
    const QJsonValue picture = attributes.value(QStringLiteral("background_image_url"));
    answer.insert(QStringLiteral("image_url"), picture);
    answer.insert(QStringLiteral("cropped_image_url"), picture);
    return answer;
}

} // namespace

std::string StoryShares::fill(const RecordedRequest& request, const SeededRoutes& seeded,
                              const std::string& body) {
    static const QRegularExpression link(
        QStringLiteral("^/api/v2/contents/([0-9]{1,18})/trackable_links$"));
    static const QRegularExpression engagement(
        QStringLiteral("^/api/v2/contents/([0-9]{1,18})/engagements$"));
    if (request.method != "POST")
        return body;
    // Text that is not a JSON object becomes an empty object, so a malformed request still gets an
    // answer, with no member and no channel of its own.
    const auto asJson = [](const std::string& text) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    };
    const auto asText = [](const QJsonObject& answer) {
        return QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString();
    };
    if (request.path == "/api/v2/link_previews")
        return asText(linkPreview(asJson(body), seeded, asJson(request.body)));
    const std::optional<qint64> linked = sharedStoryId(link, request.path);
    const std::optional<qint64> engaged = sharedStoryId(engagement, request.path);
    if (!linked && !engaged)
        return body;
    const QJsonObject sent = asJson(request.body);
    const QJsonObject seededAnswer = asJson(body);
    // The program names the organisation whose member shares. If none is found the member is
    // empty: links then go without "?u=", and engagements carry an empty advocate_id.
    const QString member =
        seeded.memberOf(textOfValue(sent.value(QStringLiteral("program")))).value_or(QString());
    // The two patterns end differently, so a path matches at most one of them.
    const qint64 id = linked ? *linked : *engaged;
    const QJsonObject answer = linked
                                   ? trackableLinks(seededAnswer, id, storyPage(seeded, id), member)
                                   : engagements(seededAnswer, sent, storyPage(seeded, id), member);
    return asText(answer);
}

std::optional<Response> StoryShares::follow(const RecordedRequest& request,
                                            const SeededRoutes& seeded) {
    static const QRegularExpression shortLink(QStringLiteral("^/t/([0-9]{1,18})$"));
    if (request.method != "GET" && request.method != "HEAD")
        return std::nullopt;
    const std::optional<qint64> id = sharedStoryId(shortLink, request.path);
    if (!id)
        return std::nullopt;
    const QString page = storyPage(seeded, *id);
    // With no redirect to give, TestService goes on to the sign-on pages and the site's files, and
    // then to a 404.
    if (page.isEmpty())
        return std::nullopt;
    // The address goes out as the seeded data has it; TestService fills the service's own address
    // into the headers before sending.
    return Response{
        302, std::string(), "text/html; charset=utf-8", {{"Location", page.toStdString()}}};
}

} // namespace testservice
