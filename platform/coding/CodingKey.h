// One step of the path from the root of a decoded document to a value: a member's key, or an
// element's index (written "Index N", as the platform's decoders name it).
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace coding {

struct CodingKey {
    QString stringValue;
    std::optional<int> intValue;

    static CodingKey key(const QString& name) { return CodingKey{name, std::nullopt}; }
    static CodingKey index(int position) {
        return CodingKey{u"Index "_qs + QString::number(position), position};
    }
    bool operator==(const CodingKey&) const = default;
};

using CodingPath = std::vector<CodingKey>;

} // namespace coding
