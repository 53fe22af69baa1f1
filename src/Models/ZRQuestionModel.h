// One question that the service asks a member inside the feed, and the member's answer to it.
//
// Built from a JSON dictionary whose question fields sit at the top level; building never
// fails: a missing or mistyped member takes the default its field names. The model is shared
// by reference between the card that shows it and the actions that send the answer, so only
// `userResponse` changes after creation.
#pragma once

#include "Models/ZRQuestionType.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace ferrolin {

class ZRQuestionModel {
public:
    explicit ZRQuestionModel(const QJsonObject& json);

    /// The same question: the same id and the same update time.
    bool isEqual(const ZRQuestionModel& other) const;
    /// Takes the answer given to `earlier` when it is the same question.
    void keepAnswerOf(const ZRQuestionModel& earlier);

    QString questionText;
    ZRQuestionType type = ZRQuestionType::undefined;
    /// True only for a JSON true or a non-zero number.
    bool required = false;
    bool verified = false;
    /// Empty when any element is not text.
    QStringList choices;
    /// 1970-01-01 00:00:00 UTC when missing or not in the service's date format.
    QDateTime publishedAt;
    QDateTime updatedAt;
    QString helpText;
    /// The id as the service sent it (a whole number as its decimal digits); "-1" when it is
    /// missing or of another type.
    QString ID = u"-1"_qs;
    /// The member's answer; never read from JSON.
    QString userResponse;
};

} // namespace ferrolin
