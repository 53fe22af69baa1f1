/*
 * Decodes a question member by member: an unreadable id is replaced, while a decoding error from
 * another member leaves decode and fails the question.
 */
#include "Models/QuestionFeedItemDecodable.h"

#include "Models/StringlyTypedId.h"

namespace ferrolin {

namespace {

qint64 readableId(const coding::Decoder& decoder) {
    try {
        return decoder.decode<StringlyTypedId>(u"id"_qs).intValue;
    } catch (const coding::DecodingError&) {
        // Questions with unreadable ids all share this value, so it cannot tell them apart.
        return static_cast<qint64>(ConstantFeedItemId::externalRegQuestion);
    }
}

} // namespace

QuestionFeedItemDecodable QuestionFeedItemDecodable::decode(const coding::Decoder& decoder) {
    QuestionFeedItemDecodable question;
    question.questionId = readableId(decoder);
    question.type = decoder.decode<QuestionType>(u"question_type"_qs);
    question.body = decoder.decode<QString>(u"question_text"_qs);
    // An absent list leaves choices unset, which stays distinct from a present but empty list.
    if (const auto choices = decoder.decodeIfPresent<std::vector<QString>>(u"choices"_qs))
        question.choices = QStringList(choices->begin(), choices->end());
    question.required = decoder.decode<bool>(u"required"_qs);
    question.verified = decoder.decode<bool>(u"verified"_qs);
    question.helpText = decoder.decode<QString>(u"help_text"_qs);
    return question;
}

} // namespace ferrolin
