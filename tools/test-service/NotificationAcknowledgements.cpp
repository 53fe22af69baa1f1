/*
 * Keeps which notifications a PUT request acknowledged, singly or all at once, and rewrites the
 * answers to later GET requests to fit. The ids and the flag for "all" are the only state: note
 * fills them, and apply reads them to edit an answer in place. Two reads are touched: the
 * memberships, whose unread counts change only once all are acknowledged, and the unacknowledged
 * list, which is filtered and has its paging recounted.
 */
#include "tools/test-service/NotificationAcknowledgements.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace testservice {
namespace {

// Looser than the two accepted forms, since both the word and the "/acknowledge" ending are free
// to appear or not; note rules out the wrong pairings.
const QRegularExpression& acknowledgePath() {
    static const QRegularExpression path(QStringLiteral(
        "^/api/v3/programs/[0-9]+/users/[0-9]+/assistant/notifications/([0-9]+|acknowledge_all)"
        "(/acknowledge)?$"));
    return path;
}

const QRegularExpression& notificationsPath() {
    static const QRegularExpression path(
        QStringLiteral("^/api/v3/programs/[0-9]+/users/[0-9]+/assistant$"));
    return path;
}

} // namespace

bool NotificationAcknowledgements::note(const RecordedRequest& request) {
    const QRegularExpressionMatch match =
        acknowledgePath().match(QString::fromStdString(request.path));
    if (request.method != "PUT" || !match.hasMatch())
        return false;
    // "notifications/7/acknowledge" gives all = false with an ending present, so it passes;
    // "notifications/7" and "notifications/acknowledge_all/acknowledge" make both sides equal and
    // are turned away.
    const bool all = match.captured(1) == u"acknowledge_all";
    // "notifications/<id>/acknowledge" or "notifications/acknowledge_all", nothing between.
    if (all == !match.captured(2).isEmpty())
        return false;
    if (all)
        all_ = true;
    else
        acknowledged_.insert(match.captured(1));
    return true;
}

void NotificationAcknowledgements::apply(const RecordedRequest& request,
                                         QJsonObject& answer) const {
    if (all_ && request.method == "GET" && request.path == "/api/v2/program_memberships") {
        // Every notification acknowledged: no membership counts one unread any more.
        QJsonArray memberships;
        for (const QJsonValue& value :
             answer.value(QStringLiteral("program_memberships")).toArray()) {
            QJsonObject membership = value.toObject();
            if (membership.contains(QStringLiteral("unread_notifications_count")))
                membership.insert(QStringLiteral("unread_notifications_count"), 0);
            memberships.append(membership);
        }
        // Without this check an answer that has no such list would gain an empty one.
        if (answer.value(QStringLiteral("program_memberships")).isArray())
            answer.insert(QStringLiteral("program_memberships"), memberships);
        return;
    }
    const auto unacknowledged = request.queryItems.find("unacknowledged");
    if ((!all_ && acknowledged_.empty()) || request.method != "GET" ||
        unacknowledged == request.queryItems.end() || unacknowledged->second != "true" ||
        !notificationsPath().match(QString::fromStdString(request.path)).hasMatch())
        return;
    QJsonArray rest;
    for (const QJsonValue& notification : answer.value(QStringLiteral("assistant")).toArray()) {
        const QJsonValue id = notification.toObject().value(QStringLiteral("id"));
        // Ids from the path are kept as text, so a numeric 7 in the answer has to become "7" to be
        // found.
        const QString text = id.isDouble() ? QString::number(id.toInteger()) : id.toString();
        if (!all_ && !acknowledged_.count(text))
            rest.append(notification);
    }
    // Counted before the shortened list is put back, as afterwards the difference would be 0.
    const qsizetype gone = answer.value(QStringLiteral("assistant")).toArray().size() - rest.size();
    answer.insert(QStringLiteral("assistant"), rest);
    QJsonObject meta = answer.value(QStringLiteral("meta")).toObject();
    QJsonObject page = meta.value(QStringLiteral("page")).toObject();
    if (page.isEmpty())
        return;
    const qint64 records =
        all_ ? 0
             : std::max<qint64>(0, page.value(QStringLiteral("total_records")).toInteger() - gone);
    // A missing size counts as 20, and the lower bound of 1 keeps the division below from dividing
    // by zero.
    const qint64 size = std::max<qint64>(1, page.value(QStringLiteral("size")).toInteger(20));
    page.insert(QStringLiteral("total_records"), records);
    // Rounds up: 41 records less one gone, at size 20, gives (40 + 19) / 20 = 2 pages, and 0
    // records give 0 pages.
    page.insert(QStringLiteral("total"), (records + size - 1) / size);
    // page and meta are copies, so each must be inserted into its parent again, the inner one
    // first.
    meta.insert(QStringLiteral("page"), page);
    answer.insert(QStringLiteral("meta"), meta);
}

} // namespace testservice
