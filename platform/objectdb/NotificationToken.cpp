/*
 * Ends an observation when its token is destroyed, assigned over or invalidated, each time through
 * invalidate(). Id 0 means there is none, and a move leaves 0 behind so that only the new token
 * removes the observer.
 */
#include "platform/objectdb/NotificationToken.h"

#include "platform/objectdb/Database.h"

namespace objectdb {

NotificationToken::NotificationToken(std::weak_ptr<Database> database, quint64 observerId)
    : database_(std::move(database)), observerId_(observerId) {}

NotificationToken::~NotificationToken() {
    invalidate();
}

NotificationToken::NotificationToken(NotificationToken&& other) noexcept
    : database_(std::move(other.database_)), observerId_(std::exchange(other.observerId_, 0)) {}

NotificationToken& NotificationToken::operator=(NotificationToken&& other) noexcept {
    if (this != &other) {
        invalidate();
        database_ = std::move(other.database_);
        observerId_ = std::exchange(other.observerId_, 0);
    }
    return *this;
}

void NotificationToken::invalidate() {
    // Cleared before removeObserver() runs, so a repeated or nested call returns at once.
    const quint64 id = std::exchange(observerId_, 0);
    if (id == 0)
        return;
    if (auto database = database_.lock())
        database->removeObserver(id);
    database_.reset();
}

} // namespace objectdb
