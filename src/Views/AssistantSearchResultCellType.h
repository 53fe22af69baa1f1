// The kind of one assistant search result, and the cell class that shows it. The search
// results register and dequeue their cells by the cell class's reuse identifier.
#pragma once

#include <QString>
#include <optional>

namespace ferrolin {

enum class AssistantSearchResultCellType {
    content,
    person,
    channel,
    viewAll,
};

/// "content", "person", "channel" or "viewAll".
QString rawValue(AssistantSearchResultCellType type);
/// The case whose text is exactly `raw`, or nothing.
std::optional<AssistantSearchResultCellType>
assistantSearchResultCellTypeFromRawValue(const QString& raw);
/// The reuse identifier (the bare class name) of the cell class that shows `type`.
QString cellReuseIdentifier(AssistantSearchResultCellType type);

} // namespace ferrolin
