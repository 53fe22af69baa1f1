// Random identifiers in the platform's text form: 36 characters, upper-case hexadecimal digits
// in groups of 8-4-4-4-12 separated by hyphens.
#pragma once

#include <QString>
#include <QUuid>

namespace foundation {

class UUID {
public:
    /// A new random (version 4) identifier.
    UUID();

    /// The text form, e.g. "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    QString uuidString() const;

private:
    QUuid value_;
};

} // namespace foundation
