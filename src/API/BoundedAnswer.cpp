/*
 * Walks a JSON value and shortens the arrays that exceed their bound, returning the original value
 * when nothing had to change. Arrays and objects call each other through boundedIfLonger, and an
 * empty result means "unchanged" at every level, so only the containers on the way to a cut are
 * rebuilt. Two flags carry the position in the answer, because the page's bound applies only at
 * its top.
 */
#include "API/BoundedAnswer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace ferrolin {

namespace {

class Bounding {
public:
    // One instance serves one answer: the count of elements left out adds up over the whole walk
    // and is not reset.
    explicit Bounding(const net::ListBounds& bounds) : bounds_(bounds) {}

    /// `value` bounded, or none when nothing in it needs cutting. `page`: whether an array
    /// here is the answer's page.
    std::optional<QJsonValue> boundedIfLonger(const QJsonValue& value, bool page, bool top) {
        if (value.isArray())
            return boundedArray(value.toArray(), page ? bounds_.page : bounds_.nested);
        if (value.isObject())
            return boundedObject(value.toObject(), top);
        return std::nullopt;
    }

    qsizetype elementsLeftOut() const { return elementsLeftOut_; }

private:
    // With a maximum of 2, an array of 5 keeps its first 2 elements and adds 3 to the count. Lists
    // inside the dropped elements are neither visited nor counted.
    std::optional<QJsonValue> boundedArray(const QJsonArray& array, qsizetype maximum) {
        const qsizetype kept = std::min(array.size(), maximum);
        bool changed = array.size() > maximum;
        if (changed)
            elementsLeftOut_ += array.size() - maximum;
        std::vector<std::optional<QJsonValue>> elements;
        elements.reserve(size_t(kept));
        for (qsizetype index = 0; index < kept; ++index) {
            // Both flags are false from here down: an array inside a page's element is a nested
            // list, whatever depth it is at.
            elements.push_back(boundedIfLonger(array.at(index), false, false));
            changed = changed || elements.back().has_value();
        }
        if (!changed)
            return std::nullopt;
        QJsonArray bounded;
        // An element without a bounded version is taken from the original array, at the same
        // index.
        for (qsizetype index = 0; index < kept; ++index)
            bounded.append(elements[size_t(index)] ? *elements[size_t(index)] : array.at(index));
        return bounded;
    }

    /// The members of the answer's own object (`top`) may hold its page.
    std::optional<QJsonValue> boundedObject(QJsonObject object, bool top) {
        // Changes are gathered first and applied after the loop, since inserting into the object
        // while iterating over it could invalidate the iterators.
        std::vector<std::pair<QString, QJsonValue>> changed;
        for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
            // Passing top as page gives each array directly in the answer's object the page's
            // bound. With a page of 2, {"items": [a, b, c], "total": 3} keeps a and b, and leaves
            // "total" alone.
            if (std::optional<QJsonValue> bounded = boundedIfLonger(member.value(), top, false))
                changed.emplace_back(member.key(), std::move(*bounded));
        }
        if (changed.empty())
            return std::nullopt;
        for (auto& [key, bounded] : changed)
            object.insert(key, bounded);
        return object;
    }

    const net::ListBounds bounds_;
    qsizetype elementsLeftOut_ = 0;
};

} // namespace

QJsonValue BoundedAnswer::of(const QJsonValue& value, const net::ListBounds& bounds,
                             qsizetype* elementsLeftOut) {
    // Negative bounds count as 0, which empties the list; otherwise a negative length would reach
    // reserve as a huge size.
    Bounding bounding({std::max<qsizetype>(bounds.page, 0), std::max<qsizetype>(bounds.nested, 0)});
    // The answer may itself be the page's array or be an object that holds it, hence both flags
    // are true.
    QJsonValue bounded = bounding.boundedIfLonger(value, true, true).value_or(value);
    if (elementsLeftOut)
        *elementsLeftOut = bounding.elementsLeftOut();
    return bounded;
}

} // namespace ferrolin
