// The kind of answer a profile question asks for.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class QuestionType {
    text,
    dropdown,
    datepicker,
};

template <> struct RawValues<QuestionType> {
    static constexpr RawValueTable<QuestionType, 3> table = {
        "QuestionType",
        {{
            {QuestionType::text, u"text_answer"},
            {QuestionType::dropdown, u"dropdown"},
            {QuestionType::datepicker, u"date_picker"},
        }}};
};

} // namespace ferrolin
