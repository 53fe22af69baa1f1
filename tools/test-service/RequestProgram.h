// The program a request is for. Clients name it by its id in a query item ("program_id" or
// "program") or, in a write, in a field of its body; they send ids as numbers or as texts.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace testservice {

struct RecordedRequest;

class RequestProgram {
public:
    /// An id sent as a number or as a text, as text; "" for any other value.
    static QString idText(const QJsonValue& value);
    /// The program a read names in its query; "" when it names none.
    static QString ofRead(const RecordedRequest& request);
    /// The program a write names in its body's `fields`, else in its query; "" when none.
    static QString ofWrite(const RecordedRequest& request, const QJsonObject& fields);
};

} // namespace testservice
