// The events of the profile edit screen: a saved or failed change of the private-profile switch.
// Opting in makes the profile private.
#pragma once

#include "Lib/TrackableEvent.h"
#include "Models/ZRAPIError.h"

#include <QJsonObject>

#include <optional>

namespace ferrolin {

class ProfileEditAnalyticsEvent : public TrackableEvent {
public:
    enum class Kind {
        privacyOptInSuccess,
        privacyOptOutSuccess,
        privacyOptInError,
        privacyOptOutError
    };

    explicit ProfileEditAnalyticsEvent(Kind kind, std::optional<ZRAPIError> error = std::nullopt)
        : kind_(kind), error_(std::move(error)) {}

    Kind kind() const { return kind_; }
    const std::optional<ZRAPIError>& error() const { return error_; }
    QString name() const override;
    /// "profile_id" and "location", then the error's "status_code" and "error_type" when an
    /// error case carries one.
    QJsonObject properties(qint64 profileId) const;

private:
    Kind kind_;
    std::optional<ZRAPIError> error_;
};

} // namespace ferrolin
