/*
 * Keeps one table that ties each result kind to its text and to the name of its cell class.
 * Lookups by kind index the table directly, while the lookup by text scans it.
 */
#include "Views/AssistantSearchResultCellType.h"

#include <array>
#include <utility>

namespace ferrolin {
namespace {

struct Entry {
    AssistantSearchResultCellType type;
    const char* raw;
    const char* cellClass;
};

// The rows must stand in the enum's declaration order, because the enum value is the index: person
// is 1 and finds the second row. A new case needs a row at its own place and a larger array size.
constexpr std::array<Entry, 4> entries = {{
    {AssistantSearchResultCellType::content, "content",
     "AssistantSearchResultItemCollectionViewCell"},
    {AssistantSearchResultCellType::person, "person",
     "AssistantSearchResultProfileCollectionViewCell"},
    {AssistantSearchResultCellType::channel, "channel",
     "AssistantSearchResultItemCollectionViewCell"},
    {AssistantSearchResultCellType::viewAll, "viewAll",
     "AssistantSearchResultViewAllCollectionViewCell"},
}};

const Entry& entryOf(AssistantSearchResultCellType type) {
    return entries[static_cast<size_t>(type)];
}

} // namespace

QString rawValue(AssistantSearchResultCellType type) {
    return QString::fromLatin1(entryOf(type).raw);
}

std::optional<AssistantSearchResultCellType>
assistantSearchResultCellTypeFromRawValue(const QString& raw) {
    // The comparison is case-sensitive, so "viewall" finds nothing.
    for (const Entry& entry : entries) {
        if (raw == QLatin1String(entry.raw))
            return entry.type;
    }
    return std::nullopt;
}

QString cellReuseIdentifier(AssistantSearchResultCellType type) {
    return QString::fromLatin1(entryOf(type).cellClass);
}

} // namespace ferrolin
