// One search category of the assistant: the endpoint its queries go to, and the messages its
// search opens with. Every member is required.
#pragma once

#include "Models/AssistantResponseCodable.h"
#include "platform/coding/Decoder.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace ferrolin {

struct AssistantBootstrapSearchCategoryCodable {
    QString endpoint;
    /// Kept and written back; nothing reads it.
    QString suggestion;
    /// The opening messages ("messages").
    std::vector<AssistantResponseCodable> items;

    static AssistantBootstrapSearchCategoryCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantBootstrapSearchCategoryCodable&) const = default;
};

} // namespace ferrolin
