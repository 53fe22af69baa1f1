// The kind of answer a profile question asks for.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class QuestionType {
    text,
    dropdown,
    datepicker,
};

/// The service's text of `value`.
QString rawValue(QuestionType value);
/// The case whose text is exactly `raw`, or nothing.
std::optional<QuestionType> questionTypeFromRawValue(const QString& raw);

} // namespace ferrolin

namespace coding {

template <> struct Decoding<ferrolin::QuestionType> {
    static ferrolin::QuestionType decode(const Decoder& decoder);
};

} // namespace coding
