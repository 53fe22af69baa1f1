// A screen or controller that declares its own events (`Event`) and the properties that go
// with each of them.
#pragma once

#include "Lib/TrackableEvent.h"

#include <QJsonObject>
#include <concepts>

namespace ferrolin {

template <std::derived_from<TrackableEvent> EventType> class Trackable {
public:
    using Event = EventType;

    virtual ~Trackable() = default;

    /// The properties sent with `event`.
    virtual QJsonObject trackingProperties(const Event& event) const = 0;
};

} // namespace ferrolin
