#include "Models/ZRQuestionModel.h"

#include "Models/JSONMapping.h"

namespace ferrolin {

ZRQuestionModel::ZRQuestionModel(const QJsonObject& json) {
    questionText = JSONMapping::string(json, u"question_text"_qs).value_or(QString());
    type = fromRawValue<ZRQuestionType>(
               JSONMapping::string(json, u"question_type"_qs).value_or(QString()))
               .value_or(ZRQuestionType::undefined);
    required = JSONMapping::truthValue(json, u"required"_qs);
    verified = JSONMapping::truthValue(json, u"verified"_qs);
    choices = JSONMapping::stringArray(json, u"choices"_qs).value_or(QStringList());
    publishedAt = JSONMapping::apiDate(json, u"published_at"_qs);
    updatedAt = JSONMapping::apiDate(json, u"updated_at"_qs);
    helpText = JSONMapping::string(json, u"help_text"_qs).value_or(QString());
    // The service sends ids as text or as whole numbers; either way the answer must name the
    // question, so a number reads as its decimal digits.
    if (const std::optional<qint64> number = JSONMapping::integer(json, u"id"_qs))
        ID = QString::number(*number);
    else
        ID = JSONMapping::string(json, u"id"_qs).value_or(u"-1"_qs);
}

bool ZRQuestionModel::isEqual(const ZRQuestionModel& other) const {
    return ID == other.ID && updatedAt == other.updatedAt;
}

void ZRQuestionModel::keepAnswerOf(const ZRQuestionModel& earlier) {
    if (isEqual(earlier))
        userResponse = earlier.userResponse;
}

} // namespace ferrolin
