// The answer of one successful step of a sign-in flow or of an e-mail confirmation: the next
// stage's code, a message and, once the member is signed in, the new session.
#pragma once

#include <QJsonObject>
#include <QString>

namespace ferrolin {

class ZRLoginSuccessResponse {
public:
    /// Always succeeds on an object; a missing or non-object "data" reads as an empty one.
    explicit ZRLoginSuccessResponse(const QJsonObject& json);

    /// -1 when absent.
    qint64 advocateID = -1;
    /// "" when absent.
    QString sessionID;
    /// Percent-decoded; "" when absent or malformed.
    QString message;
    /// -1 means "no next stage"; any other value names the next stage by its decimal text.
    qint64 code = -1;
};

} // namespace ferrolin
