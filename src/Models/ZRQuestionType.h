// The kind of answer a feed question asks for, as the card models read it: free text, a date,
// or a choice from the question's list. Any other text reads as `undefined`.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class ZRQuestionType {
    text,
    date,
    dropdown,
    undefined,
};

template <> struct RawValues<ZRQuestionType> {
    static constexpr RawValueTable<ZRQuestionType, 4> table = {
        "ZRQuestionType",
        {{
            {ZRQuestionType::text, u"text_answer"},
            {ZRQuestionType::date, u"date_picker"},
            {ZRQuestionType::dropdown, u"dropdown"},
            {ZRQuestionType::undefined, u""},
        }}};
};

} // namespace ferrolin
