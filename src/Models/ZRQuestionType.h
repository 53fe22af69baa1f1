// The kind of answer a feed question asks for, as the card models read it: free text, a date,
// or a choice from the question's list. Any other text reads as `undefined`.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class ZRQuestionType {
    text,
    date,
    dropdown,
    undefined,
};

/// The service's text of `type` ("" for `undefined`).
QString rawValue(ZRQuestionType type);
/// The type whose text is exactly `raw`, or nothing.
std::optional<ZRQuestionType> zrQuestionTypeFromRawValue(const QString& raw);

} // namespace ferrolin
