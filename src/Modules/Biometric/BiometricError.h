// The failures that the biometric flows produce themselves; a flow's promise rejects with the
// value itself. Failures of the reader arrive as auth::AuthError instead.
#pragma once

namespace ferrolin {

enum class BiometricError {
    userCancelled = 0,          // the member refused (the offer's "No thanks", "Cancel")
    remindLater = 1,            // the member postponed; also how a failed protection ends
    settingsOpened = 2,         // the device settings were opened
    unknownEvaluationError = 3, // the reader failed without saying why
};

} // namespace ferrolin
