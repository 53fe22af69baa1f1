// The kind of biometry the device offers right now, named as every text about it names it.
// This desktop reads a fingerprint reader (fprintd), so only `touch` ever comes up; `face`
// stays in the vocabulary because the texts and analytics tell the two apart.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class BiometricType { touch, face };

/// "Touch ID" or "Face ID": the raw value, which is also the display name.
QString rawValue(BiometricType type);
/// The type whose raw value is exactly `raw`; nothing for any other text.
std::optional<BiometricType> biometricTypeFromRawValue(const QString& raw);
/// The device's biometry now: `touch` when the reader can verify an enrolled finger of the
/// member, else nothing. Asks the reader on every call; shows no prompt.
std::optional<BiometricType> currentBiometricType();
/// The display name of the current biometry, or `fallback` when there is none.
QString currentBiometryName(const QString& fallback);

} // namespace ferrolin
