// Observes one record by comparing its version, then its values, with what it last saw
// (internal to the object database).
#pragma once

#include "platform/objectdb/Object.h"
#include "platform/objectdb/Observer.h"

#include <QVariantList>

#include <optional>

namespace objectdb {

class ObjectObserver : public Observer {
public:
    using Callback = std::function<void(const ObjectChange&)>;

    ObjectObserver(Object record, Callback callback);

    bool dependsOn(const QSet<QString>& tables) const override;
    void deliverInitial() override;
    void deliverChanges() override;

private:
    struct Snapshot {
        bool exists = false;
        qint64 version = 0;
        QVariantList
            values; ///< per property of the schema; lists as QVariantList of ids or QStringList
    };
    Snapshot read() const;

    Object record_;
    Callback callback_;
    QSet<QString> tables_;
    Snapshot snapshot_;
    std::optional<QString> startError_;
};

} // namespace objectdb
