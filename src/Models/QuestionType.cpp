/*
 * Maps question types to the service's texts and back, with one constant table answering both
 * directions.
 */
#include "Models/QuestionType.h"

#include "Models/RawValueTable.h"

namespace ferrolin {

namespace {

// The service's words are not always the enumerator names: text is "text_answer" and datepicker is
// "date_picker".
constexpr RawValueTable<QuestionType, 3> questionTypeTable = {"QuestionType",
                                                  {{
                                                      {QuestionType::text, u"text_answer"},
                                                      {QuestionType::dropdown, u"dropdown"},
                                                      {QuestionType::datepicker, u"date_picker"},
                                                  }}};

} // namespace

QString rawValue(QuestionType value) {
    return questionTypeTable.rawValue(value);
}

// The lookup needs the exact word, so "dropdown" gives a case but "text" gives nothing.
std::optional<QuestionType> questionTypeFromRawValue(const QString& raw) {
    return questionTypeTable.fromRawValue(raw);
}

} // namespace ferrolin

ferrolin::QuestionType
coding::Decoding<ferrolin::QuestionType>::decode(const coding::Decoder& decoder) {
    return ferrolin::questionTypeTable.decode(decoder);
}
