// The stored card of an assistant notification row. Made from a subject of any kind, it is
// always of the kind "notification"; it keeps only texts, already percent-decoded where the
// service encodes them. Each one made gets a new id, so two notifications never share one.
#pragma once

#include "Models/AssistantSubjectResponseCodable.h"
#include "Models/RecordObject.h"

#include <QString>

#include <optional>

namespace ferrolin {

class AssistantSubjectObject : public RecordObject {
public:
    static constexpr const char* typeName = "AssistantSubjectObject";
    static const objectdb::ObjectSchema& schema();

    /// A new unmanaged record with a fresh UUID id and every other field none.
    AssistantSubjectObject();
    /// Wraps a stored or unmanaged record of this type.
    explicit AssistantSubjectObject(objectdb::Object object);
    /// A new unmanaged record of `subject`'s image, title, decoded description (the empty text
    /// when it has none), endpoint and image colour.
    static AssistantSubjectObject fromCodable(const AssistantSubjectResponseCodable& subject);

    QString id() const { return object_.stringValue(u"id"_qs); }
    void setId(const QString& id) { object_.setValue(u"id"_qs, id); }
    std::optional<QString> type() const { return optionalString(u"type"_qs); }
    void setType(const std::optional<QString>& v) { setOptionalString(u"type"_qs, v); }
    std::optional<QString> image() const { return optionalString(u"image"_qs); }
    void setImage(const std::optional<QString>& v) { setOptionalString(u"image"_qs, v); }
    std::optional<QString> title() const { return optionalString(u"title"_qs); }
    void setTitle(const std::optional<QString>& v) { setOptionalString(u"title"_qs, v); }
    std::optional<QString> desc() const { return optionalString(u"desc"_qs); }
    void setDesc(const std::optional<QString>& v) { setOptionalString(u"desc"_qs, v); }
    std::optional<QString> endpoint() const { return optionalString(u"endpoint"_qs); }
    void setEndpoint(const std::optional<QString>& v) { setOptionalString(u"endpoint"_qs, v); }
    std::optional<QString> imageBackgroundColorString() const {
        return optionalString(u"imageBackgroundColorString"_qs);
    }
    void setImageBackgroundColorString(const std::optional<QString>& v) {
        setOptionalString(u"imageBackgroundColorString"_qs, v);
    }
};

} // namespace ferrolin
