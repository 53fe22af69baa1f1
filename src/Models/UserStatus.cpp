/*
 * Converts a status to its raw text and back, the way back being a search through the results of
 * rawValue.
 */
#include "Models/UserStatus.h"

namespace ferrolin {

QString rawValue(UserStatus status) {
    switch (status) {
    case UserStatus::guest:
        return u"guest"_qs;
    case UserStatus::registering:
        return u"registering"_qs;
    case UserStatus::active:
        return u"active"_qs;
    }
    return QString();
}

std::optional<UserStatus> userStatusFromRawValue(const QString& raw) {
    // A new status must be added to this list too, or its text is not recognized.
    for (UserStatus status : {UserStatus::guest, UserStatus::registering, UserStatus::active}) {
        if (raw == rawValue(status))
            return status;
    }
    return std::nullopt;
}

} // namespace ferrolin
