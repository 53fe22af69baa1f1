/*
 * Lays out the stored form of a search result and turns a decoded carousel item into a new record.
 * fromCodable() starts from the default constructor, which makes an object of schema(), then fills
 * it through the setters. The record is not saved here; that is left to the caller.
 */
#include "Models/AssistantSearchResultObject.h"

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& AssistantSearchResultObject::schema() {
    // Built on the first call and shared by later ones.
    static const objectdb::ObjectSchema schema(
        QString::fromLatin1(typeName),
        {
            Property::string(u"id"_qs),
            Property::string(u"type"_qs),
            Property::string(u"title"_qs).nullable(),
            Property::string(u"resultDescription"_qs).nullable(),
            Property::string(u"image"_qs).nullable(),
            Property::string(u"deeplink"_qs),
            Property::string(u"backgroundColor"_qs).nullable(),
            Property::linkingObjects(u"rows"_qs, u"AssistantRowObject"_qs, u"results"_qs),
        },
        u"id"_qs);
    return schema;
}

AssistantSearchResultObject::AssistantSearchResultObject()
    : AssistantSearchResultObject(objectdb::Object(schema())) {
    // Runs after the delegated constructor, which sets up the object that the setter writes to.
    setType(u"content"_qs);
}

AssistantSearchResultObject::AssistantSearchResultObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

AssistantSearchResultObject
AssistantSearchResultObject::fromCodable(const AssistantSubjectItemResponseCodable& item) {
    AssistantSearchResultObject record;
    record.setId(item.id);
    record.setType(rawValue(item.type));
    record.setTitle(item.title);
    record.setResultDescription(item.description);
    // Without an image URL the field keeps the state a new record has.
    if (item.imageUrl)
        record.setImage(item.imageUrl->toString(QUrl::FullyEncoded));
    record.setDeeplink(item.deeplinkUrl.toString(QUrl::FullyEncoded));
    record.setBackgroundColor(item.backgroundColor);
    return record;
}

} // namespace ferrolin
