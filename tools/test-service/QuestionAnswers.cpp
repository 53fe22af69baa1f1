/*
 * Collects answered question ids and whether onboarding was answered, both from POST requests, and
 * removes the matching cards from later answers. note and apply turn ids into text the same way,
 * so a number and a text with the same digits are equal.
 */
#include "tools/test-service/QuestionAnswers.h"
#include "tools/test-service/FormFields.h"

#include <QJsonArray>

namespace testservice {
namespace {

// A question id as the service writes it, which may be a number or a text.
QString questionIdOf(const QJsonValue& value) {
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

} // namespace

bool QuestionAnswers::note(const RecordedRequest& request) {
    if (request.method != "POST")
        return false;
    if (request.path == "/api/v1/responses") {
        const QJsonObject response =
            FormFields::of(request).values.value(QStringLiteral("response")).toObject();
        const QString id = questionIdOf(response.value(QStringLiteral("question_id")));
        // An empty id is not kept, as it would make every question card without an id disappear.
        if (!id.isEmpty())
            answered_.insert(id);
        // Still an answer to a question, even when no id could be read from it.
        return true;
    }
    if (request.path == "/api/v1/authorizations/onboarding") {
        onboarded_ = true;
        return true;
    }
    return false;
}

void QuestionAnswers::apply(QJsonObject& answer) const {
    if (answered_.empty() && !onboarded_)
        return;
    // Looks at the top-level lists only; cards nested deeper stay.
    for (auto member = answer.begin(); member != answer.end(); ++member) {
        if (!member.value().isArray())
            continue;
        QJsonArray kept;
        for (const QJsonValue& element : member.value().toArray()) {
            // An element that is not an object reads as an empty one, has no type, and is
            // therefore kept.
            const QJsonObject item = element.toObject();
            const QString type = item.value(QStringLiteral("type")).toString();
            const QString id = questionIdOf(
                item.value(QStringLiteral("attributes")).toObject().value(QStringLiteral("id")));
            if ((type == u"question" && answered_.count(id)) ||
                (type == u"onboarding" && onboarded_))
                continue;
            kept.append(element);
        }
        // Writes through to the answer itself; no member is added or removed, so the iteration
        // stays valid.
        member.value() = kept;
    }
}

} // namespace testservice
