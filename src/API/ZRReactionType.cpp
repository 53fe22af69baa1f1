/*
 * Maps reaction kinds from their raw values and to their path words, without keeping state.
 */
#include "API/ZRReactionType.h"

namespace ferrolin {

std::optional<ZRReactionType> zrReactionTypeFromRawValue(qint64 raw) {
    // The enumerators run from -1 to 2 without a gap, so two bounds suffice; a new kind must move
    // them.
    if (raw < -1 || raw > 2)
        return std::nullopt;
    return static_cast<ZRReactionType>(raw);
}

std::optional<QString> pathWord(ZRReactionType type) {
    switch (type) {
    case ZRReactionType::bookmark:
        return u"bookmark"_qs;
    case ZRReactionType::like:
        return u"like"_qs;
    case ZRReactionType::view:
        return u"view"_qs;
    case ZRReactionType::noReaction:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace ferrolin
