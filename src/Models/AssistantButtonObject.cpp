/*
 * Defines the database record of an assistant button and builds one from a decoded button. The
 * schema is created once and shared by the records that the default constructor makes, while the
 * other constructor wraps an object that is passed in.
 */
#include "Models/AssistantButtonObject.h"

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& AssistantButtonObject::schema() {
    static const objectdb::ObjectSchema schema(
        QString::fromLatin1(typeName),
        {
            Property::string(u"type"_qs),
            Property::string(u"title"_qs),
            Property::string(u"endpoint"_qs),
            Property::string(u"method"_qs),
            Property::linkingObjects(u"rows"_qs, u"AssistantRowObject"_qs, u"categories"_qs),
        });
    return schema;
}

AssistantButtonObject::AssistantButtonObject() : AssistantButtonObject(objectdb::Object(schema())) {
    setType(u"category"_qs);
    setTitle(QString(u""_qs));
    setEndpoint(QString(u""_qs));
    setMethod(QString(u""_qs));
}

AssistantButtonObject::AssistantButtonObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

std::optional<AssistantButtonObject>
AssistantButtonObject::fromCodable(const ButtonCodable& button) {
    const std::optional<QString> title = button.buttonText();
    // Checked before a record is created, so a button without a readable title, an endpoint or a
    // method yields nothing rather than a half-filled record.
    if (!title || !button.endpoint || !button.method)
        return std::nullopt;
    AssistantButtonObject record;
    // Replaces the "category" type that the default constructor has just set.
    record.setType(rawValue(button.type));
    record.setTitle(*title);
    record.setEndpoint(*button.endpoint);
    record.setMethod(*button.method);
    return record;
}

} // namespace ferrolin
