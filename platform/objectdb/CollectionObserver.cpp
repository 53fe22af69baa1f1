/*
 * Evaluates the collection into ids and versions, compares them with those last delivered, and
 * hands the difference to the callback. The initial delivery must come first, because it fills the
 * baseline for later comparisons. A DatabaseError during evaluation becomes an Error change
 * instead of leaving the observer.
 */
#include "platform/objectdb/CollectionObserver.h"

#include "platform/objectdb/DatabaseError.h"

namespace objectdb {

CollectionObserver::CollectionObserver(Evaluate evaluate, QSet<QString> tables, Callback callback)
    : evaluate_(std::move(evaluate)), tables_(std::move(tables)), callback_(std::move(callback)) {}

bool CollectionObserver::dependsOn(const QSet<QString>& tables) const {
    return tables_.intersects(tables);
}

void CollectionObserver::deliverInitial() {
    initialPending = false;
    try {
        evaluate_(ids_, versions_);
    } catch (const DatabaseError& error) {
        deliverError(error.message());
        return;
    }
    CollectionChange change;
    change.kind = CollectionChange::Kind::Initial;
    callback_(change);
}

void CollectionObserver::deliverChanges() {
    // Fresh vectors keep the baseline intact for the comparison.
    std::vector<qint64> ids;
    std::vector<qint64> versions;
    try {
        evaluate_(ids, versions);
    } catch (const DatabaseError& error) {
        deliverError(error.message());
        return;
    }
    CollectionChange change = CollectionChange::between(ids_, versions_, ids, versions);
    if (change.isEmpty())
        return;
    // The baseline advances before the callback runs, so a delivery made from within it would
    // compare with the contents just reported.
    ids_ = std::move(ids);
    versions_ = std::move(versions);
    callback_(change);
}

void CollectionObserver::deliverError(const QString& message) {
    // Cleared before the callback; ChangeNotifier::deliver skips inactive observers.
    active = false;
    CollectionChange change;
    change.kind = CollectionChange::Kind::Error;
    change.errorMessage = message;
    callback_(change);
}

} // namespace objectdb
