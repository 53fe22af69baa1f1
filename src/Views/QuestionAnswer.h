// The forms of a member's answer to a question: a chosen day is stored as the seconds from
// 1970 to that day's midnight UTC, and shown as that day, read in UTC as well, so that it never
// shows as the day before in a zone west of Greenwich.
#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <optional>

namespace ferrolin {

class ZRQuestionModel;

class QuestionAnswer {
public:
    QuestionAnswer() = delete;

    /// The stored answer for `day`: whole seconds since 1970, in decimal digits.
    static QString dateResponse(const QDate& day);
    /// The day a stored date answer stands for, when it is a whole number of seconds.
    static std::optional<QDate> day(const QString& response);
    /// How a day shows in a date question's field (2019-03-07).
    static QString displayText(const QDate& day);
    /// What the service takes for one answer: the question's id, the answer as stored, and
    /// the question's kind.
    static QMap<QString, QString> body(const ZRQuestionModel& question);
};

} // namespace ferrolin
