// The events of the biometric flows. Four carry values: the flag saying the settings screen
// started the flow (which picks the settings names), and the failure that the error events
// report as "status_code" and "error_type".
#pragma once

#include "Lib/TrackableEvent.h"

#include <QString>

#include <optional>

namespace ferrolin {

class BiometricAnalyticsEvent : public TrackableEvent {
public:
    enum class Kind {
        biometricEnableSuccess,
        biometricEnableCancel,
        biometricEnableError,
        biometricOffError,
        biometricPromptDisplay,
        biometricPromptEnable,
        biometricPromptNo,
        biometricPromptRemindLater,
        biometricEnableDisplay,
        biometricOffSuccess,
        biometricOffCancel,
    };
    /// A failure as the error events report it.
    struct Failure {
        int code = 0;
        QString description;
    };

    explicit BiometricAnalyticsEvent(Kind kind, bool triggeredFromSettings = false,
                                     std::optional<Failure> failure = std::nullopt)
        : kind_(kind), triggeredFromSettings_(triggeredFromSettings), failure_(std::move(failure)) {
    }

    Kind kind() const { return kind_; }
    const std::optional<Failure>& failure() const { return failure_; }
    QString name() const override;

private:
    Kind kind_;
    bool triggeredFromSettings_;
    std::optional<Failure> failure_;
};

} // namespace ferrolin
