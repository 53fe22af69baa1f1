// Why an authentication could not run or did not succeed, with the platform's numbering of the
// causes, so that callers can tell them apart as they would on a phone.
#pragma once

#include <QString>

#include <exception>

namespace auth {

enum class AuthErrorCode : int {
    authenticationFailed = -1, // the finger did not match
    userCancel = -2,           // the member cancelled the prompt
    userFallback = -3,
    systemCancel = -4,         // the reader or its service stopped the check
    passcodeNotSet = -5,       // no device passcode exists to fall back to
    biometryNotAvailable = -6, // no reader, or its service cannot be reached
    biometryNotEnrolled = -7,  // a reader, but no finger enrolled for the member
    biometryLockout = -8,      // too many failed matches in a row
    appCancel = -9,            // the app ended the check
};

class AuthError : public std::exception {
public:
    AuthError(AuthErrorCode code, QString description)
        : code_(code), description_(std::move(description)),
          what_(description_.toUtf8().toStdString()) {}

    AuthErrorCode code() const { return code_; }
    /// The code as an integer, as analytics reports it.
    int codeValue() const { return static_cast<int>(code_); }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    AuthErrorCode code_;
    QString description_;
    std::string what_;
};

} // namespace auth
