/*
 * Remembers from a membership PUT that the welcome video was watched, and from then on filters
 * "welcome_video" elements out of feed answers; observe() sets the shared flag and answer() only
 * reads it, so the PUT must be observed before the feed is answered.
 */
#include "tools/test-service/WelcomeVideoWatch.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace testservice {

namespace {

bool isMembership(const std::string& path) {
    // The anchors demand the whole path: "/api/v2/program_memberships/12" matches, the same path
    // without an id or with a further segment does not.
    static const QRegularExpression membership(
        QStringLiteral("\\A/api/v2/program_memberships/[0-9]+\\z"));
    return membership.match(QString::fromStdString(path)).hasMatch();
}

/// Whether `value` (the "program_membership(s)" member: one object, or a list of them) says
/// the welcome video was watched.
bool saysWatched(const QJsonValue& value) {
    if (value.isObject())
        return value[QStringLiteral("welcome_video_watched")].toBool();
    // toArray() gives an empty array for a missing or non-array value, so those end in false.
    for (const QJsonValue& entry : value.toArray())
        if (entry[QStringLiteral("welcome_video_watched")].toBool())
            return true;
    return false;
}

} // namespace

void WelcomeVideoWatch::observe(const RecordedRequest& request) {
    if (request.method != "PUT" || !isMembership(request.path))
        return;
    // A body that is not a JSON object becomes an empty object here, which leaves the flag
    // unchanged.
    const QJsonObject body =
        QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    for (const QString& key :
         {QStringLiteral("program_membership"), QStringLiteral("program_memberships")})
        if (saysWatched(body[key]))
            watched_ = true;
}

std::string WelcomeVideoWatch::answer(const RecordedRequest& request, std::string body) const {
    if (!watched_ || request.method != "GET" || request.path != "/api/v2/feed")
        return body;
    QJsonObject page = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    // An answer without a "feed" array, such as a JSON error, goes out byte for byte.
    if (!page[QStringLiteral("feed")].isArray())
        return body;
    QJsonArray kept;
    for (const QJsonValue& element : page[QStringLiteral("feed")].toArray())
        if (element[QStringLiteral("type")].toString() != QStringLiteral("welcome_video"))
            kept.append(element);
    page[QStringLiteral("feed")] = kept;
    return QJsonDocument(page).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace testservice
