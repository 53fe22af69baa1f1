// One registered observation (internal to the object database).
//
// The ChangeNotifier calls deliverInitial() once, on the first turn of the event loop after
// registration, and deliverChanges() after every commit that may concern the observer. An
// observer that reported an error or a deletion turns itself inactive and is never called
// again.
#pragma once

#include <QSet>
#include <QString>

namespace objectdb {

class Observer {
public:
    virtual ~Observer() = default;
    /// Whether a write to any of `tables` may change what this observer sees.
    virtual bool dependsOn(const QSet<QString>& tables) const = 0;
    virtual void deliverInitial() = 0;
    virtual void deliverChanges() = 0;

    bool active = true;
    bool initialPending = true;
};

} // namespace objectdb
