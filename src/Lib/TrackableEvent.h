// An event that a screen or controller declares for itself.
#pragma once

#include <QString>

namespace ferrolin {

class TrackableEvent {
public:
    virtual ~TrackableEvent() = default;

    /// The event's name as the screen knows it, without the platform marker.
    virtual QString name() const = 0;
};

} // namespace ferrolin
