// The stored record of one row of an assistant section: its search history and the subject
// it is about.
#pragma once

#include "Models/AssistantSubjectObject.h"
#include "Models/RecordObject.h"

#include "platform/objectdb/List.h"

#include <QString>

#include <optional>

namespace ferrolin {

class AssistantRowObject : public RecordObject {
public:
    static constexpr const char* typeName = "AssistantRowObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged record with every field at its default.
    AssistantRowObject();
    /// Wraps a stored or unmanaged record of this type.
    explicit AssistantRowObject(objectdb::Object object);

    QString id() const { return object_.stringValue(u"id"_qs); }
    void setId(const QString& id) { object_.setValue(u"id"_qs, id); }
    /// The search-history entries (AssistantButtonObject records).
    objectdb::List searchHistory() const { return object_.list(u"searchHistory"_qs); }
    std::optional<AssistantSubjectObject> subject() const;
    void setSubject(const std::optional<AssistantSubjectObject>& subject);
};

} // namespace ferrolin
