// An error of the extension host's kind: a domain, a code and a text the member can read. It is
// what a cancelled request reports to the program that shared, and what an attachment that
// could not be loaded gives.
#pragma once

#include <QString>
#include <QtGlobal>

namespace extension {

struct ExtensionError {
    QString domain;
    qint64 code = 0;
    QString localizedDescription;

    bool operator==(const ExtensionError&) const = default;
};

} // namespace extension
