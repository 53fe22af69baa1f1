// The stored record of one section of an assistant screen and its rows.
#pragma once

#include "Models/AssistantRowObjectType.h"
#include "Models/RecordObject.h"

#include "platform/objectdb/List.h"

#include <QString>

namespace ferrolin {

class AssistantSectionObject : public RecordObject {
public:
    static constexpr const char* typeName = "AssistantSectionObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged section with a fresh UUID id, the type "sent" and no rows.
    AssistantSectionObject();
    /// A new unmanaged section of `type` without rows.
    explicit AssistantSectionObject(AssistantSectionObjectType type);
    /// Wraps a stored or unmanaged record of this type.
    explicit AssistantSectionObject(objectdb::Object object);

    QString id() const { return object_.stringValue(u"id"_qs); }
    void setId(const QString& id) { object_.setValue(u"id"_qs, id); }
    /// The stored kind; any text can be stored, readers look it up.
    QString type() const { return object_.stringValue(u"type"_qs); }
    void setType(const QString& type) { object_.setValue(u"type"_qs, type); }
    /// The section's rows (AssistantRowObject records), in display order.
    objectdb::List rows() const { return object_.list(u"rows"_qs); }
};

} // namespace ferrolin
