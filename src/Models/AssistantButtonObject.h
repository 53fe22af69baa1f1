// The stored record of a server-described button of the assistant (a search-history entry).
#pragma once

#include "Models/RecordObject.h"

#include <QString>

namespace ferrolin {

class AssistantButtonObject : public RecordObject {
public:
    static constexpr const char* typeName = "AssistantButtonObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged record with every field at its default.
    AssistantButtonObject();
    /// Wraps a stored or unmanaged record of this type.
    explicit AssistantButtonObject(objectdb::Object object);

    QString type() const { return object_.stringValue(u"type"_qs); }
    void setType(const QString& type) { object_.setValue(u"type"_qs, type); }
    QString title() const { return object_.stringValue(u"title"_qs); }
    void setTitle(const QString& title) { object_.setValue(u"title"_qs, title); }
    QString endpoint() const { return object_.stringValue(u"endpoint"_qs); }
    void setEndpoint(const QString& endpoint) { object_.setValue(u"endpoint"_qs, endpoint); }
    QString method() const { return object_.stringValue(u"method"_qs); }
    void setMethod(const QString& method) { object_.setValue(u"method"_qs, method); }
};

} // namespace ferrolin
