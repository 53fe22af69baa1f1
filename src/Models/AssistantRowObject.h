// The stored record of one row of an assistant section: its kind (the raw value of an
// AssistantRowObjectType), its text and avatar, the subject card of a notification, and the
// result cards, category buttons or recent searches it lists.
#pragma once

#include "Models/AssistantRowObjectType.h"
#include "Models/AssistantSubjectObject.h"
#include "Models/RecordObject.h"

#include "platform/objectdb/List.h"
#include "platform/objectdb/Results.h"

#include <QString>

#include <optional>

namespace ferrolin {

class AssistantRowObject : public RecordObject {
public:
    static constexpr const char* typeName = "AssistantRowObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged row with a fresh UUID id, the type "text" and nothing else.
    AssistantRowObject();
    /// Wraps a stored or unmanaged record of this type.
    explicit AssistantRowObject(objectdb::Object object);
    /// A new unmanaged row of `type` with the given texts; no subject, empty lists.
    AssistantRowObject(AssistantRowObjectType type, const std::optional<QString>& text,
                       const std::optional<QString>& viewAllEndpoint = std::nullopt,
                       const std::optional<QString>& avatarUrl = std::nullopt,
                       const std::optional<QString>& avatarColor = std::nullopt);

    QString id() const { return object_.stringValue(u"id"_qs); }
    void setId(const QString& id) { object_.setValue(u"id"_qs, id); }
    /// The stored kind; any text can be stored, readers look it up.
    QString type() const { return object_.stringValue(u"type"_qs); }
    void setType(const QString& type) { object_.setValue(u"type"_qs, type); }
    std::optional<QString> text() const { return optionalString(u"text"_qs); }
    void setText(const std::optional<QString>& v) { setOptionalString(u"text"_qs, v); }
    std::optional<QString> viewAllEndpoint() const { return optionalString(u"viewAllEndpoint"_qs); }
    void setViewAllEndpoint(const std::optional<QString>& v) {
        setOptionalString(u"viewAllEndpoint"_qs, v);
    }
    std::optional<QString> avatarUrl() const { return optionalString(u"avatarUrl"_qs); }
    void setAvatarUrl(const std::optional<QString>& v) { setOptionalString(u"avatarUrl"_qs, v); }
    std::optional<QString> avatarColor() const { return optionalString(u"avatarColor"_qs); }
    void setAvatarColor(const std::optional<QString>& v) {
        setOptionalString(u"avatarColor"_qs, v);
    }
    std::optional<AssistantSubjectObject> subject() const;
    void setSubject(const std::optional<AssistantSubjectObject>& subject);
    /// The recent-search buttons (AssistantButtonObject records).
    objectdb::List searchHistory() const { return object_.list(u"searchHistory"_qs); }
    /// The result cards (AssistantSearchResultObject records).
    objectdb::List results() const { return object_.list(u"results"_qs); }
    /// The category buttons (AssistantButtonObject records).
    objectdb::List categories() const { return object_.list(u"categories"_qs); }
    /// The sections whose rows list holds this row.
    objectdb::Results sections() const { return object_.linkingObjects(u"sections"_qs); }
};

} // namespace ferrolin
