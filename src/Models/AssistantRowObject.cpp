#include "Models/AssistantRowObject.h"

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& AssistantRowObject::schema() {
    static const objectdb::ObjectSchema schema(
        QString::fromLatin1(typeName),
        {
            Property::string(u"id"_qs),
            Property::list(u"searchHistory"_qs, u"AssistantButtonObject"_qs),
            Property::link(u"subject"_qs, u"AssistantSubjectObject"_qs),
        },
        u"id"_qs);
    return schema;
}

AssistantRowObject::AssistantRowObject() : AssistantRowObject(objectdb::Object(schema())) {}

AssistantRowObject::AssistantRowObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

std::optional<AssistantSubjectObject> AssistantRowObject::subject() const {
    const objectdb::Object linked = object_.link(u"subject"_qs);
    if (linked.isNull())
        return std::nullopt;
    return AssistantSubjectObject(linked);
}

void AssistantRowObject::setSubject(const std::optional<AssistantSubjectObject>& subject) {
    object_.setLink(u"subject"_qs, subject ? subject->object() : objectdb::Object());
}

} // namespace ferrolin
