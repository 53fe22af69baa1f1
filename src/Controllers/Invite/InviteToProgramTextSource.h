// The words of an invitation into the current program: a subject, which only a mail carries,
// and a body for every target.
#pragma once

#include "Controllers/Share/TextSharingSource.h"

namespace ferrolin {

class SessionCache;

class InviteToProgramTextSource : public TextSharingSource {
public:
    /// Reads the program's name and brand (empty texts when absent) from `session`.
    explicit InviteToProgramTextSource(const SessionCache& session);

    std::optional<QString> itemFor(const std::optional<QString>& activityType) const override;
    QString subjectFor(const std::optional<QString>& activityType) const override;

    const QString subject;
    const QString body;
};

} // namespace ferrolin
