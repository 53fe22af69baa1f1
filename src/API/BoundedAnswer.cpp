#include "API/BoundedAnswer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace ferrolin {

namespace {

/// `value` bounded, or none when nothing in it needs cutting.
std::optional<QJsonValue> boundedIfLonger(const QJsonValue& value, qsizetype maximum) {
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        const qsizetype kept = std::min(array.size(), maximum);
        bool changed = array.size() > maximum;
        std::vector<std::optional<QJsonValue>> elements;
        elements.reserve(size_t(kept));
        for (qsizetype index = 0; index < kept; ++index) {
            elements.push_back(boundedIfLonger(array.at(index), maximum));
            changed = changed || elements.back().has_value();
        }
        if (!changed)
            return std::nullopt;
        QJsonArray bounded;
        for (qsizetype index = 0; index < kept; ++index)
            bounded.append(elements[size_t(index)] ? *elements[size_t(index)] : array.at(index));
        return bounded;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        std::vector<std::pair<QString, QJsonValue>> changed;
        for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
            if (std::optional<QJsonValue> bounded = boundedIfLonger(member.value(), maximum))
                changed.emplace_back(member.key(), std::move(*bounded));
        }
        if (changed.empty())
            return std::nullopt;
        for (auto& [key, bounded] : changed)
            object.insert(key, bounded);
        return object;
    }
    return std::nullopt;
}

} // namespace

QJsonValue BoundedAnswer::of(const QJsonValue& value, qsizetype maximum) {
    return boundedIfLonger(value, std::max<qsizetype>(maximum, 0)).value_or(value);
}

} // namespace ferrolin
