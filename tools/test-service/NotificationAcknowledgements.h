// The assistant's notifications the member has acknowledged during a run, one by one or all at
// once. The list of unacknowledged notifications answers without them, and its count of
// records (the unread badge's number) counts only the rest. Once all are acknowledged, no
// membership counts an unread notification either.
#pragma once

#include "tools/test-service/TestService.h"

#include <QJsonObject>
#include <QString>

#include <set>

namespace testservice {

class NotificationAcknowledgements {
public:
    /// Notes `request` when it acknowledges; true when it was one.
    bool note(const RecordedRequest& request);
    /// `answer`, the answer to `request`, as acknowledged so far.
    void apply(const RecordedRequest& request, QJsonObject& answer) const;

private:
    std::set<QString> acknowledged_; // notification ids
    bool all_ = false;
};

} // namespace testservice
