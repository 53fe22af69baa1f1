// The paging block of the assistant's notification and initial-search replies. A present page
// needs all four of its numbers.
#pragma once

#include "platform/coding/Decoder.h"

#include <QJsonObject>

#include <optional>

namespace ferrolin {

struct AssistantResponseMetadataPageCodable {
    qint64 size = 0;
    qint64 number = 0;
    qint64 total = 0;
    /// The number of records across all pages.
    qint64 totalRecords = 0;

    static AssistantResponseMetadataPageCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantResponseMetadataPageCodable&) const = default;
};

struct AssistantMetadataResponseCodable {
    std::optional<AssistantResponseMetadataPageCodable> page;

    static AssistantMetadataResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantMetadataResponseCodable&) const = default;
};

} // namespace ferrolin
