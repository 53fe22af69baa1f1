/*
 * Lays out the stored form of a notification card and makes one from a decoded subject.
 * fromCodable() gets its id from the default constructor and copies the card's texts; the
 * subject's buttons and items are not carried over.
 */
#include "Models/AssistantSubjectObject.h"

#include "platform/foundation/UUID.h"

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& AssistantSubjectObject::schema() {
    static const objectdb::ObjectSchema schema(
        QString::fromLatin1(typeName),
        {
            Property::string(u"id"_qs),
            Property::string(u"type"_qs).nullable(),
            Property::string(u"image"_qs).nullable(),
            Property::string(u"title"_qs).nullable(),
            Property::string(u"desc"_qs).nullable(),
            Property::string(u"endpoint"_qs).nullable(),
            Property::string(u"imageBackgroundColorString"_qs).nullable(),
        },
        u"id"_qs);
    return schema;
}

AssistantSubjectObject::AssistantSubjectObject()
    : AssistantSubjectObject(objectdb::Object(schema())) {
    setId(foundation::UUID().uuidString());
}

AssistantSubjectObject::AssistantSubjectObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

AssistantSubjectObject
AssistantSubjectObject::fromCodable(const AssistantSubjectResponseCodable& subject) {
    AssistantSubjectObject record;
    // The subject's own type is not read: a carousel is stored as "notification" too, the one kind
    // that AssistantSubject::fromObject() accepts.
    record.setType(u"notification"_qs);
    if (subject.imageUrl)
        record.setImage(subject.imageUrl->toString(QUrl::FullyEncoded));
    record.setTitle(subject.title);
    // Goes through description() rather than the encoded member, so "a%20b" is stored as "a b".
    record.setDesc(subject.description());
    record.setEndpoint(subject.endpoint);
    record.setImageBackgroundColorString(subject.imageBackgroundColorString);
    return record;
}

} // namespace ferrolin
