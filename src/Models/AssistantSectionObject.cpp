/*
 * Lays out the stored form of a section and creates new ones. The constructors build on each
 * other: the wrapping one takes an object, the default one hands it a new object and then sets id
 * and type, and the typed one replaces that type.
 */
#include "Models/AssistantSectionObject.h"

#include "platform/foundation/UUID.h"

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& AssistantSectionObject::schema() {
    static const objectdb::ObjectSchema schema(
        QString::fromLatin1(typeName),
        {
            Property::string(u"id"_qs),
            Property::string(u"type"_qs),
            Property::list(u"rows"_qs, u"AssistantRowObject"_qs),
        },
        u"id"_qs);
    return schema;
}

AssistantSectionObject::AssistantSectionObject()
    : AssistantSectionObject(objectdb::Object(schema())) {
    // The id is the key, so a fresh one keeps a new section from overwriting a stored one.
    setId(foundation::UUID().uuidString());
    setType(rawValue(AssistantSectionObjectType::sent));
}

AssistantSectionObject::AssistantSectionObject(AssistantSectionObjectType type)
    : AssistantSectionObject() {
    setType(rawValue(type));
}

AssistantSectionObject::AssistantSectionObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

} // namespace ferrolin
