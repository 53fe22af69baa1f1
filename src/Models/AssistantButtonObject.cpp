#include "Models/AssistantButtonObject.h"

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& AssistantButtonObject::schema() {
    static const objectdb::ObjectSchema schema(QString::fromLatin1(typeName),
                                               {
                                                   Property::string(u"type"_qs),
                                                   Property::string(u"title"_qs),
                                                   Property::string(u"endpoint"_qs).nullable(),
                                                   Property::string(u"method"_qs).nullable(),
                                               });
    return schema;
}

AssistantButtonObject::AssistantButtonObject()
    : AssistantButtonObject(objectdb::Object(schema())) {}

AssistantButtonObject::AssistantButtonObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

} // namespace ferrolin
