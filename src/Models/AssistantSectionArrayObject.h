// The stored record of the sections of one assistant screen, in display order.
#pragma once

#include "Models/AssistantSectionObject.h"
#include "Models/RecordObject.h"

#include "platform/objectdb/List.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace ferrolin {

class AssistantSectionArrayObject : public RecordObject {
public:
    static constexpr const char* typeName = "AssistantSectionArrayObject";
    static const objectdb::ObjectSchema& schema();

    /// A section and the optional section shown right below it.
    using SectionPair = std::pair<AssistantSectionObject, std::optional<AssistantSectionObject>>;

    /// A new unmanaged record with every field at its default.
    AssistantSectionArrayObject();
    /// Wraps a stored or unmanaged record of this type.
    explicit AssistantSectionArrayObject(objectdb::Object object);

    QString id() const { return object_.stringValue(u"id"_qs); }
    void setId(const QString& id) { object_.setValue(u"id"_qs, id); }
    /// The screen's sections (AssistantSectionObject records), in display order.
    objectdb::List items() const { return object_.list(u"items"_qs); }

    // These run inside a write transaction of the store that manages this record. Sections are
    // added, or overwrite the stored section with the same id; `clear` empties `items` first.
    /// Puts each pair whose first section `items` does not hold yet at the top: the first
    /// section at position 0, the second (if any) at position 1. A pair whose second section
    /// starts with a row of an id that a row of `items`, or of an earlier pair, already has is
    /// left out: the row would overwrite that stored row, whose subject then nothing lists.
    void addSectionPairs(const std::vector<SectionPair>& pairs, bool clear,
                         objectdb::Database& store);
    /// Appends each section that `items` does not hold yet.
    void addSections(const std::vector<AssistantSectionObject>& sections, bool clear,
                     objectdb::Database& store);
    /// Appends each of `sections`, stored already, that `items` does not hold yet.
    void listSections(const std::vector<AssistantSectionObject>& sections);
};

} // namespace ferrolin
