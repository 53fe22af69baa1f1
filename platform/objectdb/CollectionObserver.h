// Observes a query result or a list by re-reading its record ids and versions after each
// relevant commit and reporting the difference (internal to the object database).
#pragma once

#include "platform/objectdb/CollectionChange.h"
#include "platform/objectdb/Observer.h"

#include <functional>
#include <vector>

namespace objectdb {

class CollectionObserver : public Observer {
public:
    using Evaluate = std::function<void(std::vector<qint64>& ids, std::vector<qint64>& versions)>;
    using Callback = std::function<void(const CollectionChange&)>;

    CollectionObserver(Evaluate evaluate, QSet<QString> tables, Callback callback);

    bool dependsOn(const QSet<QString>& tables) const override;
    void deliverInitial() override;
    void deliverChanges() override;

private:
    void deliverError(const QString& message);

    Evaluate evaluate_;
    QSet<QString> tables_;
    Callback callback_;
    std::vector<qint64> ids_;
    std::vector<qint64> versions_;
};

} // namespace objectdb
