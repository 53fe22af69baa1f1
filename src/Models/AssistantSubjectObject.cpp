#include "Models/AssistantSubjectObject.h"

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& AssistantSubjectObject::schema() {
    static const objectdb::ObjectSchema schema(QString::fromLatin1(typeName),
                                               {Property::string(u"id"_qs)}, u"id"_qs);
    return schema;
}

AssistantSubjectObject::AssistantSubjectObject()
    : AssistantSubjectObject(objectdb::Object(schema())) {}

AssistantSubjectObject::AssistantSubjectObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

} // namespace ferrolin
