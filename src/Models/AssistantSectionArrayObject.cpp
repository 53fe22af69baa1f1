#include "Models/AssistantSectionArrayObject.h"

namespace ferrolin {

using objectdb::Property;

const objectdb::ObjectSchema& AssistantSectionArrayObject::schema() {
    static const objectdb::ObjectSchema schema(
        QString::fromLatin1(typeName),
        {
            Property::string(u"id"_qs),
            Property::list(u"items"_qs, u"AssistantSectionObject"_qs),
        },
        u"id"_qs);
    return schema;
}

AssistantSectionArrayObject::AssistantSectionArrayObject()
    : AssistantSectionArrayObject(objectdb::Object(schema())) {}

AssistantSectionArrayObject::AssistantSectionArrayObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

void AssistantSectionArrayObject::addSectionPairs(const std::vector<SectionPair>& pairs, bool clear,
                                                  objectdb::Database& store) {
    for (const auto& [first, second] : pairs) {
        store.addOrUpdate(first.object());
        if (second)
            store.addOrUpdate(second->object());
    }
    objectdb::List list = items();
    if (clear)
        list.removeAll();
    for (const auto& [first, second] : pairs) {
        if (list.contains(first.object()))
            continue;
        list.insert(0, first.object());
        if (second)
            list.insert(1, second->object());
    }
}

void AssistantSectionArrayObject::addSections(const std::vector<AssistantSectionObject>& sections,
                                              bool clear, objectdb::Database& store) {
    for (const AssistantSectionObject& section : sections)
        store.addOrUpdate(section.object());
    objectdb::List list = items();
    if (clear)
        list.removeAll();
    for (const AssistantSectionObject& section : sections) {
        if (!list.contains(section.object()))
            list.append(section.object());
    }
}

} // namespace ferrolin
