/*
 * Converts date answers between calendar days and stored seconds, with UTC on both sides so that a
 * day survives the round trip.
 */
#include "Views/QuestionAnswer.h"

#include "Models/ZRQuestionModel.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace ferrolin {

// 7 March 2019 becomes "1551916800".
QString QuestionAnswer::dateResponse(const QDate& day) {
    return QString::number(QDateTime(day, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch());
}

// Empty or non-numeric text gives none. A time within the day is dropped: "1551999999" is still 7
// March 2019.
std::optional<QDate> QuestionAnswer::day(const QString& response) {
    bool isNumber = false;
    const qint64 seconds = response.toLongLong(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()).date();
}

QString QuestionAnswer::displayText(const QDate& day) {
    return day.toString(u"yyyy-MM-dd"_qs);
}

QMap<QString, QString> QuestionAnswer::body(const ZRQuestionModel& question) {
    return {{u"question_id"_qs, question.ID},
            {u"answer_text"_qs, question.userResponse},
            {u"question_type"_qs, rawValue(question.type)}};
}

} // namespace ferrolin
