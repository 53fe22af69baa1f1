// The stored form of a server-described button of the assistant: a category suggestion or a
// recent search. It has no key: every button written is a record of its own.
#pragma once

#include "Models/ButtonCodable.h"
#include "Models/RecordObject.h"

#include "platform/objectdb/Results.h"

#include <QString>

#include <optional>

namespace ferrolin {

class AssistantButtonObject : public RecordObject {
public:
    static constexpr const char* typeName = "AssistantButtonObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged record: the type "category" and three empty texts.
    AssistantButtonObject();
    /// Wraps a stored or unmanaged record of this type.
    explicit AssistantButtonObject(objectdb::Object object);
    /// The record of `button`, or nothing when it lacks a decodable text, an endpoint or a
    /// method: a button that cannot be shown or called is left out.
    static std::optional<AssistantButtonObject> fromCodable(const ButtonCodable& button);

    /// The raw value of a ButtonActionType.
    QString type() const { return object_.stringValue(u"type"_qs); }
    void setType(const QString& type) { object_.setValue(u"type"_qs, type); }
    /// Already percent-decoded.
    QString title() const { return object_.stringValue(u"title"_qs); }
    void setTitle(const QString& title) { object_.setValue(u"title"_qs, title); }
    QString endpoint() const { return object_.stringValue(u"endpoint"_qs); }
    void setEndpoint(const QString& endpoint) { object_.setValue(u"endpoint"_qs, endpoint); }
    QString method() const { return object_.stringValue(u"method"_qs); }
    void setMethod(const QString& method) { object_.setValue(u"method"_qs, method); }
    /// The rows whose categories list holds this record (a recent search has none).
    objectdb::Results rows() const { return object_.linkingObjects(u"rows"_qs); }
};

} // namespace ferrolin
