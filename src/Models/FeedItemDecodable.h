// What every decoded payload of a feed element offers: the element's id. Users that need a
// kind's own fields test the payload's dynamic type (a content payload test also holds for the
// video and message payloads, which derive from it).
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

class FeedItemDecodable {
public:
    virtual ~FeedItemDecodable() = default;

    virtual qint64 id() const = 0;
    /// The payload type's name, for errors that report a payload of an unexpected kind.
    virtual QString typeName() const = 0;
};

/// The fixed ids of elements that carry no id of the service.
enum class ConstantFeedItemId : qint64 {
    onboarding = -2,
    welcomeVideo = -3,
    externalRegQuestion = -4,
};

/// The fixed id `raw` names, or nothing for any other integer.
inline std::optional<ConstantFeedItemId> constantFeedItemIdFromRawValue(qint64 raw) {
    if (raw >= -4 && raw <= -2)
        return ConstantFeedItemId(raw);
    return std::nullopt;
}

} // namespace ferrolin
