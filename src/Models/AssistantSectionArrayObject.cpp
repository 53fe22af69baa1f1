/*
 * Maintains the ordered section list of a screen. addSectionPairs() puts new sections at the top,
 * while addSections() puts them at the end by way of listSections(). Both store the section
 * records before listing them; listSections() only lists, and relies on its sections being stored.
 */
#include "Models/AssistantSectionArrayObject.h"

#include "Models/AssistantRowObject.h"

#include <QSet>

#include <unordered_set>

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

namespace {

/// The id of the first row of `section`, or none when it has no row.
std::optional<QString> firstRowId(const AssistantSectionObject& section) {
    const objectdb::List rows = section.rows();
    if (rows.isEmpty())
        return std::nullopt;
    return AssistantRowObject(rows.at(0)).id();
}

} // namespace

void AssistantSectionArrayObject::addSectionPairs(const std::vector<SectionPair>& pairs, bool clear,
                                                  objectdb::Database& store) {
    objectdb::List list = items();
    if (clear)
        list.removeAll();
    // Filled after any clearing, so a row that `clear` took off the list does not block a pair.
    QSet<QString> rowIds;
    for (const objectdb::Object& section : list.toVector()) {
        for (const objectdb::Object& row : AssistantSectionObject(section).rows().toVector())
            rowIds.insert(AssistantRowObject(row).id());
    }
    // Filtering comes before storing, so no record of a dropped pair reaches the store. With row
    // "a" listed, pairs whose second sections start with "a", "b" and "b" leave only the middle
    // one.
    std::vector<SectionPair> kept;
    for (const SectionPair& pair : pairs) {
        const std::optional<QString> rowId = pair.second ? firstRowId(*pair.second) : std::nullopt;
        // A pair without a second section, or whose second section has no rows, has no id to clash
        // and is kept.
        if (rowId && rowIds.contains(*rowId))
            continue;
        if (rowId)
            rowIds.insert(*rowId);
        kept.push_back(pair);
    }
    for (const auto& [first, second] : kept) {
        store.addOrUpdate(first.object());
        if (second)
            store.addOrUpdate(second->object());
    }
    // Each pair goes in above the one before it: pairs P1 and P2 give P2, P1, then the older
    // sections.
    for (const auto& [first, second] : kept) {
        // A first section that is listed already keeps its place.
        if (list.contains(first.object()))
            continue;
        list.insert(0, first.object());
        if (second)
            list.insert(1, second->object());
    }
}

void AssistantSectionArrayObject::addSections(const std::vector<AssistantSectionObject>& sections,
                                              bool clear, objectdb::Database& store) {
    // Storing comes first because listSections() tells sections apart by their record ids.
    for (const AssistantSectionObject& section : sections)
        store.addOrUpdate(section.object());
    if (clear)
        items().removeAll();
    listSections(sections);
}

void AssistantSectionArrayObject::listSections(
    const std::vector<AssistantSectionObject>& sections) {
    objectdb::List list = items();
    // Read once: asking the list for each section read it all again each time, which a reply
    // of a thousand sections made a second's work.
    std::unordered_set<qint64> listed;
    for (const objectdb::Object& section : list.toVector())
        listed.insert(section.recordId());
    std::vector<objectdb::Object> added;
    for (const AssistantSectionObject& section : sections) {
        // insert() reports false for an id already in the set, which covers listed sections and
        // repeats within `sections`: with record 7 listed, 7, 9, 9 adds 9 once.
        if (listed.insert(section.object().recordId()).second)
            added.push_back(section.object());
    }
    if (!added.empty())
        list.append(added);
}

} // namespace ferrolin
