/*
 * Declares the stored shape of a row and builds new rows in memory. The constructors chain: the
 * one taking texts runs the default one, which wraps a fresh object of the schema and gives it an
 * id and a kind. The accessors reach properties by name, so the schema and the accessors must
 * agree on each spelling.
 */
#include "Models/AssistantRowObject.h"

#include "platform/foundation/UUID.h"

namespace ferrolin {

using objectdb::Property;

// Built once on first use and shared by every later call. The "sections" entry is the reverse side
// of the "rows" list of a section, so it is derived from that list and not set on the row.
const objectdb::ObjectSchema& AssistantRowObject::schema() {
    static const objectdb::ObjectSchema schema(
        QString::fromLatin1(typeName),
        {
            Property::string(u"id"_qs),
            Property::string(u"type"_qs),
            Property::string(u"text"_qs).nullable(),
            Property::string(u"viewAllEndpoint"_qs).nullable(),
            Property::link(u"subject"_qs, u"AssistantSubjectObject"_qs),
            Property::string(u"avatarUrl"_qs).nullable(),
            Property::string(u"avatarColor"_qs).nullable(),
            Property::list(u"searchHistory"_qs, u"AssistantButtonObject"_qs),
            Property::list(u"results"_qs, u"AssistantSearchResultObject"_qs),
            Property::list(u"categories"_qs, u"AssistantButtonObject"_qs),
            Property::linkingObjects(u"sections"_qs, u"AssistantSectionObject"_qs, u"rows"_qs),
        },
        u"id"_qs);
    return schema;
}

// The fresh UUID keeps two new rows apart even when their contents are equal.
AssistantRowObject::AssistantRowObject() : AssistantRowObject(objectdb::Object(schema())) {
    setId(foundation::UUID().uuidString());
    setType(rawValue(AssistantRowObjectType::text));
}

AssistantRowObject::AssistantRowObject(objectdb::Object object)
    : RecordObject(std::move(object), typeName) {}

AssistantRowObject::AssistantRowObject(AssistantRowObjectType type,
                                       const std::optional<QString>& text,
                                       const std::optional<QString>& viewAllEndpoint,
                                       const std::optional<QString>& avatarUrl,
                                       const std::optional<QString>& avatarColor)
    : AssistantRowObject() {
    // Replaces the kind "text" that the default constructor has just set; the id it made is kept.
    setType(rawValue(type));
    // A new row holds none of them already: only those given are set.
    if (text)
        setText(text);
    if (viewAllEndpoint)
        setViewAllEndpoint(viewAllEndpoint);
    if (avatarUrl)
        setAvatarUrl(avatarUrl);
    if (avatarColor)
        setAvatarColor(avatarColor);
}

// A null link becomes nothing here, so callers do not receive a wrapper around a null object.
std::optional<AssistantSubjectObject> AssistantRowObject::subject() const {
    const objectdb::Object linked = object_.link(u"subject"_qs);
    if (linked.isNull())
        return std::nullopt;
    return AssistantSubjectObject(linked);
}

// Passing nothing stores a null object as the link, which subject() then reads back as nothing.
void AssistantRowObject::setSubject(const std::optional<AssistantSubjectObject>& subject) {
    object_.setLink(u"subject"_qs, subject ? subject->object() : objectdb::Object());
}

} // namespace ferrolin
