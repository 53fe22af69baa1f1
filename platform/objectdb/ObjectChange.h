// What happened to an observed record.
#pragma once

#include <QString>
#include <QStringList>

namespace objectdb {

struct ObjectChange {
    enum class Kind {
        Changed, ///< one or more properties changed; `properties` names them
        Deleted, ///< the record was deleted; it is invalidated and no further deliveries follow
        Error,   ///< the record could not be read; no further deliveries follow
    };

    Kind kind = Kind::Changed;
    QStringList properties;
    QString errorMessage;
};

} // namespace objectdb
