// The context that goes with a destination: values by key, each of its key's type. Callers
// write it as a literal list of (key, value) pairs or set keys one by one; destinations read
// a key as its key's type. A nil value (an empty optional) removes its key, so that it never
// reaches the router. Across the router's interface the context travels in its wire form.
#pragma once

#include "Routing/ApplicationRouterContextKey.h"

#include <any>
#include <concepts>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace ferrolin {

/// What crosses the router's interface: key integers to values, none of them empty.
using ApplicationRouterWireContext = std::map<qint64, std::any>;

/// A value that may stand under a key of `Value`: the value itself, one that converts to it
/// without a cast, or an optional of either (nil when empty).
template <class Given, class Value>
concept ApplicationRouterContextValue = std::convertible_to<Given, std::optional<Value>>;

class ApplicationRouterTypedContext {
public:
    /// One (key, value) pair of a literal context.
    class Entry {
    public:
        template <class Value, ApplicationRouterContextValue<Value> Given>
        Entry(ApplicationRouterContextKeyOf<Value> key, Given&& value)
            : rawKey_(key.rawValue()), value_(wrap<Value>(std::forward<Given>(value))) {}

    private:
        friend class ApplicationRouterTypedContext;
        qint64 rawKey_;
        std::any value_;
    };

    ApplicationRouterTypedContext() = default;
    /// The pairs in order: a later value replaces an earlier one, a nil value removes its key.
    ApplicationRouterTypedContext(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries)
            store(entry.rawKey_, entry.value_);
    }

    template <class Value, ApplicationRouterContextValue<Value> Given>
    void set(ApplicationRouterContextKeyOf<Value> key, Given&& value) {
        store(key.rawValue(), wrap<Value>(std::forward<Given>(value)));
    }

    /// The value under `key`; nothing when it is missing or, from the wire, of another type.
    template <class Value>
    std::optional<Value> get(ApplicationRouterContextKeyOf<Value> key) const {
        const auto found = values_.find(key.rawValue());
        if (found == values_.end())
            return std::nullopt;
        if (const Value* value = std::any_cast<Value>(&found->second))
            return *value;
        // An integer from the wire may come in the narrower width.
        if constexpr (std::is_same_v<Value, qint64>) {
            if (const int* value = std::any_cast<int>(&found->second))
                return *value;
        }
        return std::nullopt;
    }

    /// Whether `key` holds a value of any type: some keys are read by presence alone.
    template <class Value> bool contains(ApplicationRouterContextKeyOf<Value> key) const {
        return values_.contains(key.rawValue());
    }
    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }

    const ApplicationRouterWireContext& wireContext() const { return values_; }
    /// The context of `wire` as destinations read it: integers that name no key are dropped.
    static ApplicationRouterTypedContext fromWireContext(const ApplicationRouterWireContext& wire) {
        ApplicationRouterTypedContext context;
        for (const auto& [rawKey, value] : wire) {
            if (ApplicationRouterContextKey::fromRawValue(rawKey))
                context.store(rawKey, value);
        }
        return context;
    }

private:
    template <class Value, class Given> static std::any wrap(Given&& given) {
        std::optional<Value> value(std::forward<Given>(given));
        return value ? std::any(std::move(*value)) : std::any();
    }
    void store(qint64 rawKey, const std::any& value) {
        if (value.has_value())
            values_[rawKey] = value;
        else
            values_.erase(rawKey);
    }

    ApplicationRouterWireContext values_;
};

} // namespace ferrolin
