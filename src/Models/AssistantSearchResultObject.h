// The stored card of one result of an assistant results row. Its key is the result's id as the
// service sent it, so every row that shows a result of one id shares one record, holding the
// last write of it.
#pragma once

#include "Models/AssistantSubjectItemResponseCodable.h"
#include "Models/RecordObject.h"

#include "platform/objectdb/Results.h"

#include <QString>

#include <optional>

namespace ferrolin {

class AssistantSearchResultObject : public RecordObject {
public:
    static constexpr const char* typeName = "AssistantSearchResultObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged record: empty id and deep link, the type "content".
    AssistantSearchResultObject();
    /// Wraps a stored or unmanaged record of this type.
    explicit AssistantSearchResultObject(objectdb::Object object);
    /// A new unmanaged record of a carousel item, its texts as sent.
    static AssistantSearchResultObject fromCodable(const AssistantSubjectItemResponseCodable& item);

    QString id() const { return object_.stringValue(u"id"_qs); }
    void setId(const QString& v) { object_.setValue(u"id"_qs, v); }
    /// The raw value of an AssistantSearchResultType; not checked when stored.
    QString type() const { return object_.stringValue(u"type"_qs); }
    void setType(const QString& v) { object_.setValue(u"type"_qs, v); }
    std::optional<QString> title() const { return optionalString(u"title"_qs); }
    void setTitle(const std::optional<QString>& v) { setOptionalString(u"title"_qs, v); }
    std::optional<QString> resultDescription() const {
        return optionalString(u"resultDescription"_qs);
    }
    void setResultDescription(const std::optional<QString>& v) {
        setOptionalString(u"resultDescription"_qs, v);
    }
    std::optional<QString> image() const { return optionalString(u"image"_qs); }
    void setImage(const std::optional<QString>& v) { setOptionalString(u"image"_qs, v); }
    QString deeplink() const { return object_.stringValue(u"deeplink"_qs); }
    void setDeeplink(const QString& v) { object_.setValue(u"deeplink"_qs, v); }
    std::optional<QString> backgroundColor() const { return optionalString(u"backgroundColor"_qs); }
    void setBackgroundColor(const std::optional<QString>& v) {
        setOptionalString(u"backgroundColor"_qs, v);
    }
    /// The rows whose results list holds this record.
    objectdb::Results rows() const { return object_.linkingObjects(u"rows"_qs); }
};

} // namespace ferrolin
