/*
 * Turns question types into the service's words and back. The reverse lookup compares against the
 * forward one, so both directions here follow the same switch.
 */
#include "Models/ZRQuestionType.h"

namespace ferrolin {

QString rawValue(ZRQuestionType type) {
    switch (type) {
    case ZRQuestionType::text:
        return u"text_answer"_qs;
    case ZRQuestionType::date:
        return u"date_picker"_qs;
    case ZRQuestionType::dropdown:
        return u"dropdown"_qs;
    case ZRQuestionType::undefined:
        return QString();
    }
    // Reached only by a value that is none of the enumerators.
    return QString();
}

std::optional<ZRQuestionType> zrQuestionTypeFromRawValue(const QString& raw) {
    // A type left out of this list could be written but not read back.
    for (ZRQuestionType type : {ZRQuestionType::text, ZRQuestionType::date,
                                ZRQuestionType::dropdown, ZRQuestionType::undefined}) {
        if (raw == rawValue(type))
            return type;
    }
    // An unknown word gives no value rather than undefined; the caller picks the fallback.
    return std::nullopt;
}

} // namespace ferrolin
