// The kinds of reaction a member gives a content item, with the integer raw values the app
// keeps and the word each kind has in the service's paths. `noReaction` has no path word.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class ZRReactionType : qint64 {
    noReaction = -1,
    bookmark = 0,
    like = 1,
    view = 2,
};

/// The kind whose raw value is `raw` (-1 to 2), or nothing.
std::optional<ZRReactionType> zrReactionTypeFromRawValue(qint64 raw);
/// "bookmark", "like" or "view"; nothing for `noReaction`.
std::optional<QString> pathWord(ZRReactionType type);

} // namespace ferrolin
