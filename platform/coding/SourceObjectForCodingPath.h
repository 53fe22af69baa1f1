// Finds the value at a decoder's coding path inside the parsed document it decodes.
#pragma once

#include "platform/coding/CodingKey.h"

#include <QJsonValue>

#include <optional>

namespace coding {

/// The value at `codingPath` in `source`, or nothing. A path of member keys only is looked up
/// as one "."-joined key path; a path with element indexes is walked step by step (an index
/// picks an array element; any other step looks the key's text up in an object).
std::optional<QJsonValue> sourceObjectForCodingPath(const QJsonValue& source,
                                                    const CodingPath& codingPath);

} // namespace coding
