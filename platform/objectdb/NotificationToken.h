// Keeps an observation alive; invalidating or destroying the token ends it.
//
// A token is movable, not copyable. Ending an observation from inside its own callback is
// allowed; no delivery happens after invalidate() returns.
#pragma once

#include <QtGlobal>
#include <memory>

namespace objectdb {

class Database;

class NotificationToken {
public:
    NotificationToken() = default;
    NotificationToken(std::weak_ptr<Database> database, quint64 observerId);
    ~NotificationToken();
    NotificationToken(NotificationToken&& other) noexcept;
    NotificationToken& operator=(NotificationToken&& other) noexcept;
    NotificationToken(const NotificationToken&) = delete;
    NotificationToken& operator=(const NotificationToken&) = delete;

    /// Ends the observation. Safe to call more than once and after the database closed.
    void invalidate();
    bool isValid() const { return observerId_ != 0; }

private:
    std::weak_ptr<Database> database_;
    quint64 observerId_ = 0;
};

} // namespace objectdb
