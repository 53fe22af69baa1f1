// A quantity the layout solver finds a value for: an edge, a width, a centre.
//
// A Variable is a handle: copies refer to the same variable, and equality is identity, so
// two variables with the same name are still different unknowns. The value is the one the
// last Solver::updateVariables() wrote; it starts at 0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ui::layout {

class Solver;

class Variable {
public:
    /// A new, distinct variable. The name is only for debugging output.
    explicit Variable(std::string name = {});

    /// The name given at creation.
    const std::string& name() const { return data_->name; }
    /// The value written by the last Solver::updateVariables() that knew this variable.
    double value() const { return data_->value; }
    /// A number unique to this variable for the life of the process; stable across copies.
    std::uint64_t id() const { return data_->id; }

    /// Identity: true only for copies of the same variable.
    bool operator==(const Variable& other) const { return data_ == other.data_; }

private:
    friend class Solver;
    void setValue(double value) const { data_->value = value; }

    struct Data {
        std::string name;
        double value = 0;
        std::uint64_t id = 0;
    };
    std::shared_ptr<Data> data_;
};

} // namespace ui::layout

template <> struct std::hash<ui::layout::Variable> {
    std::size_t operator()(const ui::layout::Variable& variable) const noexcept {
        return std::hash<std::uint64_t>()(variable.id());
    }
};
