// The member's refusals during the submit sequence, and the answers to the privacy notice.
#pragma once

namespace ferrolin {

enum class SubmissionError {
    userCanceledIdentity,
    userCanceledPrivateSubmission,
    privacyCheckOnIdentityView,
    landingNotFound
};

enum class PrivacyModalAction { dontShowAgain, proceed, cancel };

} // namespace ferrolin
