// The stored record of the subject that an assistant row is about.
#pragma once

#include "Models/RecordObject.h"

#include <QString>

namespace ferrolin {

class AssistantSubjectObject : public RecordObject {
public:
    static constexpr const char* typeName = "AssistantSubjectObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged record with every field at its default.
    AssistantSubjectObject();
    /// Wraps a stored or unmanaged record of this type.
    explicit AssistantSubjectObject(objectdb::Object object);

    QString id() const { return object_.stringValue(u"id"_qs); }
    void setId(const QString& id) { object_.setValue(u"id"_qs, id); }
};

} // namespace ferrolin
