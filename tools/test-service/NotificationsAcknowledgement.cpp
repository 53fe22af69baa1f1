/*
 * Holds a single flag, set by the PUT that acknowledges everything, and from then on empties the
 * unread parts of GET answers. observe sets the flag and answer reads it: the body is parsed, the
 * unacknowledged list or the memberships' counts are cleared, and the result is written out again
 * as compact JSON.
 */
#include "tools/test-service/NotificationsAcknowledgement.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace testservice {

namespace {

// The size test must come first: the subtraction is unsigned, and for a shorter text it would wrap
// and make compare throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The parameter may be given more than once; a single "true" among its values is enough.
bool asksUnacknowledged(const RecordedRequest& request) {
    const auto [first, last] = request.queryItems.equal_range("unacknowledged");
    for (auto item = first; item != last; ++item)
        if (item->second == "true")
            return true;
    return false;
}

QJsonObject withoutUnread(QJsonObject membership) {
    if (membership.contains(QStringLiteral("unread_notifications_count")))
        membership[QStringLiteral("unread_notifications_count")] = 0;
    return membership;
}

} // namespace

void NotificationsAcknowledgement::observe(const RecordedRequest& request) {
    if (request.method == "PUT" &&
        endsWith(request.path, "/assistant/notifications/acknowledge_all"))
        acknowledged_ = true;
}

std::string NotificationsAcknowledgement::answer(const RecordedRequest& request,
                                                 std::string body) const {
    if (!acknowledged_ || request.method != "GET")
        return body;
    QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    if (endsWith(request.path, "/assistant") && asksUnacknowledged(request)) {
        // The list and both totals are written whether or not the body had them, so an answer
        // without "meta" or "page" gains them with zeros.
        document[QStringLiteral("assistant")] = QJsonArray();
        QJsonObject meta = document[QStringLiteral("meta")].toObject();
        QJsonObject page = meta[QStringLiteral("page")].toObject();
        page[QStringLiteral("total")] = 0;
        page[QStringLiteral("total_records")] = 0;
        meta[QStringLiteral("page")] = page;
        document[QStringLiteral("meta")] = meta;
    } else if (request.path == "/api/v2/program_memberships" &&
               document[QStringLiteral("program_memberships")].isArray()) {
        QJsonArray memberships;
        for (const QJsonValue& membership :
             document[QStringLiteral("program_memberships")].toArray())
            memberships.append(withoutUnread(membership.toObject()));
        document[QStringLiteral("program_memberships")] = memberships;
    } else {
        // Hands back the text as received, not the parsed document, so that its spacing and member
        // order stay untouched.
        return body;
    }
    return QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace testservice
